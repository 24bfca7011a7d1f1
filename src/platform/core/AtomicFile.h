#pragma once
// Replacing a whole file so that a reader sees either the old bytes or the new ones, never a
// mix: the bytes go to a uniquely named temporary file beside the real one, are flushed to
// disk and then renamed over it. A symbolic link stays a link (its target is replaced), an
// existing file keeps its permission bits, and a file the user may not write is left alone.
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/TemporaryFile.h"

namespace platform {

// The file a write through path really lands in: symbolic links followed (also a dangling
// one, whose target the write then creates).
std::filesystem::path FinalTarget(std::filesystem::path path);

// False with a readable reason in *error (when given) on any failure; the old file, if any,
// is then unchanged and no temporary file is left behind.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         std::string* error = nullptr);

// What a file held: absent, or its length and a digest of its bytes. The digest takes the
// bytes 32 at a time in four independent lanes, so that stamping a file costs little beside
// reading it; the bytes of the last, unfinished block are kept and compared as they are.
struct ContentStamp {
  static constexpr std::size_t kBlock = 32;
  bool exists = false;
  std::uint64_t size = 0;
  std::array<std::uint64_t, 4> lanes = {0x243F6A8885A308D3ULL, 0x13198A2E03707344ULL,
                                        0xA4093822299F31D0ULL, 0x082EFA98EC4E6C89ULL};
  std::array<unsigned char, kBlock> pending{};  // the first size % kBlock bytes count
  bool operator==(const ContentStamp& other) const;
};
// The next bytes of a file, read in order; the stamp then counts as a file that exists.
void AddToStamp(ContentStamp& stamp, std::string_view bytes);
ContentStamp StampOfBytes(std::string_view bytes);

// InUse: another program kept the file locked or kept changing it; the reason says so.
enum class ReplaceResult { Written, Declined, Failed, InUse };

// How often one save asks whether to replace a file that keeps changing under it; after that
// the file counts as in use by another program.
inline constexpr int kMostReplaceQuestions = 2;

// WriteFileAtomically for a file that other programs may replace too: takes the file's lock
// (its folder's while it does not exist) and writes when the file still holds expected, all
// before the lock is let go. A file that holds something else is let go before mayReplace is
// asked with its stamp (a question may wait for the user as long as it likes); on true the
// lock is taken again and the file written only if it still holds what was agreed to, or
// asked about again, kMostReplaceQuestions times at most. A lock another program keeps past a
// short wait, or a file still changing after the last question, is InUse. Failed and InUse
// leave the reason in *error.
ReplaceResult ReplaceFileIfAgreed(const std::filesystem::path& path, std::string_view bytes,
                                  ContentStamp expected,
                                  const std::function<bool(const ContentStamp& now)>& mayReplace,
                                  std::string* error = nullptr);

// Takes fd's exclusive lock (flock), waiting a short while for another program to let it go;
// false with errno set otherwise (EWOULDBLOCK: still held after the wait).
bool LockWithinWait(int fd);

}  // namespace platform
