#include "platform/core/JournalCheck.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

namespace platform {

namespace fs = std::filesystem;

namespace {

// The journal's layout: a header at the start of every segment (the magic, the number of page
// records, a nonce, the file's size in pages, the sector size, the page size), each segment's
// records from the next sector on: a page number, the page as it was, a checksum.
constexpr unsigned char kJournalMagic[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
constexpr std::size_t kJournalHeader = 28;
constexpr std::uint32_t kCountFromSize = 0xffffffffU;
// Where the file's header keeps the count of committed writes and the identity (its user
// version, which TableCursor sets).
constexpr std::size_t kChangesAt = 24;
constexpr std::size_t kIdentityAt = 60;
constexpr std::size_t kLongestAsideLeaf = 255;

std::uint32_t JournalWord(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
         static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}

bool JournalReadAt(int fd, void* buffer, std::size_t size, std::uint64_t at) {
  auto* next = static_cast<char*>(buffer);
  while (size > 0) {
    const ssize_t n = ::pread(fd, next, size, static_cast<off_t>(at));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    next += n;
    at += static_cast<std::uint64_t>(n);
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool PowerOfTwoWithin(std::uint32_t n, std::uint32_t least, std::uint32_t most) {
  return n >= least && n <= most && (n & (n - 1)) == 0;
}

struct JournalDescriptor {
  int fd;
  ~JournalDescriptor() {
    if (fd >= 0) ::close(fd);
  }
};

// The journal's copy of the first page, read from the segments the library would play back.
bool KeptFirstPage(int fd, std::uint64_t size, std::vector<unsigned char>* page) {
  unsigned char head[kJournalHeader];
  if (!JournalReadAt(fd, head, sizeof head, 0)) return false;
  if (std::memcmp(head, kJournalMagic, sizeof kJournalMagic) != 0) return false;
  const std::uint32_t sector = JournalWord(head + 20);
  const std::uint32_t pageSize = JournalWord(head + 24);
  if (!PowerOfTwoWithin(sector, 32, 65536) || !PowerOfTwoWithin(pageSize, 512, 65536)) {
    return false;
  }
  const std::uint64_t record = pageSize + 8ULL;
  for (std::uint64_t at = 0; at + kJournalHeader <= size;) {
    if (!JournalReadAt(fd, head, sizeof head, at) ||
        std::memcmp(head, kJournalMagic, sizeof kJournalMagic) != 0) {
      return false;
    }
    const std::uint64_t first = at + sector;
    std::uint64_t count = JournalWord(head + 8);
    if (count == kCountFromSize) count = size > first ? (size - first) / record : 0;
    for (std::uint64_t i = 0; i < count; ++i) {
      const std::uint64_t where = first + i * record;
      unsigned char number[4];
      if (where + record > size || !JournalReadAt(fd, number, sizeof number, where)) return false;
      if (JournalWord(number) == 1) {
        page->resize(pageSize);
        return JournalReadAt(fd, page->data(), pageSize, where + 4);
      }
    }
    const std::uint64_t end = first + count * record;
    at = (end + sector - 1) / sector * sector;
  }
  return false;
}

}  // namespace

JournalMaker WhoMadeJournal(const fs::path& journal, const unsigned char* header) {
  const JournalDescriptor file{::open(journal.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC)};
  struct stat st{};
  if (file.fd < 0 || ::fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    return JournalMaker::Unknown;
  }
  std::vector<unsigned char> kept;
  if (!KeptFirstPage(file.fd, static_cast<std::uint64_t>(st.st_size), &kept)) {
    return JournalMaker::Unknown;
  }
  // A file saved first without an identity gets one in that save.
  const std::uint32_t keptIdentity = JournalWord(kept.data() + kIdentityAt);
  if (keptIdentity != 0 && keptIdentity != JournalWord(header + kIdentityAt)) {
    return JournalMaker::OtherFile;
  }
  // The save raises the count once, when it writes the first page.
  const std::uint32_t keptChanges = JournalWord(kept.data() + kChangesAt);
  const std::uint32_t changes = JournalWord(header + kChangesAt);
  if (changes != keptChanges && changes != keptChanges + 1) return JournalMaker::OtherFile;
  return JournalMaker::ThisFile;
}

fs::path MoveJournalAside(const fs::path& journal) {
  std::string leaf = journal.filename().string();
  // Room for the ending, cut between whole UTF-8 characters.
  constexpr std::size_t kEnding = 10;  // ".unused-99"
  if (leaf.size() > kLongestAsideLeaf - kEnding) {
    std::size_t end = kLongestAsideLeaf - kEnding;
    while (end > 0 && (static_cast<unsigned char>(leaf[end]) & 0xC0) == 0x80) --end;
    leaf.resize(end);
  }
  for (int n = 1; n < 100; ++n) {
    const fs::path aside =
        journal.parent_path() / (leaf + ".unused" + (n == 1 ? "" : "-" + std::to_string(n)));
    if (::renameat2(AT_FDCWD, journal.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) {
      return aside;
    }
    if (errno == EEXIST) continue;
    if (errno != EINVAL && errno != ENOSYS) return fs::path();
    // A file system without the exclusive rename: a hard link refuses an existing name too.
    if (::link(journal.c_str(), aside.c_str()) == 0) {
      ::unlink(journal.c_str());
      return aside;
    }
    if (errno != EEXIST) return fs::path();
  }
  errno = EEXIST;
  return fs::path();
}

std::string JournalMovedText(const fs::path& journal, const fs::path& database,
                             const fs::path& aside) {
  return "The journal '" + journal.string() + "' was not made by '" + database.string() +
         "' and was not used. It was moved to '" + aside.string() + "'.";
}

std::string JournalTrouble(const fs::path& journal) {
  struct stat st{};
  if (::lstat(journal.c_str(), &st) != 0) return std::string();
  if (S_ISLNK(st.st_mode)) return "is a symbolic link";
  if (!S_ISREG(st.st_mode)) return "is not a regular file";
  if (st.st_uid != ::geteuid()) return "belongs to another user";
  if (::access(journal.c_str(), R_OK | W_OK) != 0) {
    return std::string("can not be used (") + std::strerror(errno) + ")";
  }
  return std::string();
}

}  // namespace platform
