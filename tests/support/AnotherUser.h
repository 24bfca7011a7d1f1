#pragma once
// Work run in a child process, as another user when asked: what a user meets whom permissions
// bind. The super-user, whom they do not bind, runs such work as "nobody"; anyone else as
// themselves.
#include <gtest/gtest.h>
#include <grp.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

inline constexpr uid_t kNobody = 65534;

// Whether this run may act as other users (make their files, become them) and mount.
inline bool SuperUser() { return ::geteuid() == 0; }

// The one reason a test gives for what it leaves out when the tests do not run as the
// super-user: the test-run check accepts it from such a run only.
inline constexpr const char* kNeedsSuperUser = "needs the super-user's rights";

// Runs work in a child process and returns how it ended (waitpid's status).
template <typename F>
int InChild(F&& work) {
  const pid_t child = fork();
  if (child == 0) {
    work();
    _exit(0);
  }
  int status = -1;
  if (child > 0) waitpid(child, &status, 0);
  return status;
}

// What work, run in a child process as the user uid (any, when the super-user runs the tests)
// in the group gid alone, returned; empty when the child did not end well. A child that waits
// for good is ended after a while, so a hang fails the test instead of stopping the suite.
template <typename F>
std::string SaidAs(uid_t uid, gid_t gid, F&& work) {
  int said[2];
  if (pipe(said) != 0) return "";
  const int status = InChild([&] {
    ::alarm(20);
    if (uid != ::geteuid() &&
        (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)) {
      _exit(2);
    }
    const std::string text = work();
    if (::write(said[1], text.data(), text.size()) < 0) _exit(3);
  });
  ::close(said[1]);
  std::string text;
  char buffer[1024];
  for (ssize_t n; (n = ::read(said[0], buffer, sizeof buffer)) > 0;) text.append(buffer, n);
  ::close(said[0]);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  return text;
}
// The same in the group of the same number.
template <typename F>
std::string SaidAs(uid_t uid, F&& work) {
  return SaidAs(uid, static_cast<gid_t>(uid), std::forward<F>(work));
}

// The user whom permissions bind: "nobody" for the super-user, anyone else themselves.
inline uid_t BoundUser() { return ::geteuid() == 0 ? kNobody : ::geteuid(); }

// The same as the user whom permissions bind when asAnotherUser, else as this user.
template <typename F>
std::string SaidByChild(bool asAnotherUser, F&& work) {
  return SaidAs(asAnotherUser ? BoundUser() : ::geteuid(), std::forward<F>(work));
}

// Hands path over to the user whom permissions bind, so that its owner's permissions are theirs.
inline void HandToBoundUser(const std::filesystem::path& path) {
  if (::geteuid() == 0) {
    EXPECT_EQ(::chown(path.c_str(), kNobody, kNobody), 0) << path;
  }
}

// While it lives, this process (every thread of it) is the user whom permissions bind: for work
// that must stay in the process, such as a window's. The super-user becomes "nobody" in the group
// of the same number, its ids kept as the saved ones, which come back at the end; anyone else
// stays themselves.
class AsBoundUserHere {
 public:
  AsBoundUserHere() {
    changed_ = SuperUser();
    if (!changed_) return;
    const int count = ::getgroups(0, nullptr);
    groups_.resize(count > 0 ? static_cast<std::size_t>(count) : 0);
    if (::getgroups(static_cast<int>(groups_.size()), groups_.data()) < 0) groups_.clear();
    EXPECT_TRUE(::setgroups(0, nullptr) == 0 && ::setresgid(kNobody, kNobody, 0) == 0 &&
                ::setresuid(kNobody, kNobody, 0) == 0)
        << "only the super-user becomes another user and back";
  }
  ~AsBoundUserHere() {
    if (!changed_) return;
    EXPECT_EQ(::setresuid(0, 0, 0), 0);
    EXPECT_EQ(::setresgid(0, 0, 0), 0);
    EXPECT_EQ(::setgroups(groups_.size(), groups_.data()), 0);
  }
  AsBoundUserHere(const AsBoundUserHere&) = delete;
  AsBoundUserHere& operator=(const AsBoundUserHere&) = delete;

 private:
  bool changed_ = false;
  std::vector<gid_t> groups_;
};
