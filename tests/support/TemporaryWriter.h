#pragma once
// A second program that writes as every writer of the program does: it makes a temporary beside
// each of its targets (held from its making), waits for the word, then puts each under its
// target's name, as a save, an export or another start's copy would.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/TemporaryFile.h"

inline constexpr const char* kSecondWriterBytes = "the second writer's";

class TemporaryWriter {
 public:
  explicit TemporaryWriter(const std::vector<std::filesystem::path>& targets) {
    int made[2];
    int go[2];
    if (::pipe(made) != 0 || ::pipe(go) != 0) return;
    child_ = ::fork();
    if (child_ == 0) {
      ::alarm(60);
      ::close(made[0]);
      ::close(go[1]);
      std::vector<platform::TemporaryFile> temps;
      std::string said;
      for (const auto& target : targets) {
        temps.push_back(
            platform::MakeTemporaryFile(target.parent_path(), target.filename().string()));
        said += temps.back().Path().string() + '\n';
      }
      if (::write(made[1], said.data(), said.size()) != static_cast<ssize_t>(said.size())) {
        _exit(3);
      }
      ::close(made[1]);
      char word = 0;
      if (::read(go[0], &word, 1) != 1) _exit(4);
      bool ok = true;
      for (std::size_t i = 0; i < temps.size(); ++i) {
        // Still under its own name, and put under the target's.
        struct stat held{};
        struct stat named{};
        const std::string bytes = kSecondWriterBytes;
        ok = ok && temps[i].IsOpen() && ::fstat(temps[i].Descriptor(), &held) == 0 &&
             ::lstat(temps[i].Path().c_str(), &named) == 0 && held.st_ino == named.st_ino &&
             ::write(temps[i].Descriptor(), bytes.data(), bytes.size()) ==
                 static_cast<ssize_t>(bytes.size()) &&
             ::rename(temps[i].Path().c_str(), targets[i].c_str()) == 0;
        if (ok) temps[i].Placed();
      }
      _exit(ok ? 0 : 1);
    }
    ::close(made[1]);
    ::close(go[0]);
    go_ = go[1];
    std::string said;
    char buffer[4096];
    for (ssize_t n; (n = ::read(made[0], buffer, sizeof buffer)) > 0;) said.append(buffer, n);
    ::close(made[0]);
    for (std::size_t at = 0, end; (end = said.find('\n', at)) != std::string::npos; at = end + 1) {
      temporaries_.emplace_back(said.substr(at, end - at));
    }
  }
  TemporaryWriter(const TemporaryWriter&) = delete;
  TemporaryWriter& operator=(const TemporaryWriter&) = delete;
  ~TemporaryWriter() {
    if (child_ > 0 && go_ >= 0) Finish();
  }

  // The temporaries, one per target, in their order: held until Finish().
  const std::vector<std::filesystem::path>& Temporaries() const { return temporaries_; }

  // Lets the writer put each temporary under its target's name; true when every one was still
  // there, whole, and placed.
  bool Finish() {
    if (child_ <= 0 || go_ < 0) return false;
    const char word = 'g';
    const bool told = ::write(go_, &word, 1) == 1;
    ::close(go_);
    go_ = -1;
    int status = -1;
    ::waitpid(child_, &status, 0);
    return told && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }

 private:
  pid_t child_ = -1;
  int go_ = -1;
  std::vector<std::filesystem::path> temporaries_;
};
