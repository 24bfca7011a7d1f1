#include "platform/core/JournalCheck.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/core/FileTrouble.h"
#include "platform/core/SystemError.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

// The journal's layout: a header at the start of every segment (the magic, the number of page
// records, the nonce of the records' checksums, the file's size in pages, the sector size, the
// page size), each segment's records from the next sector on: a page number, the page as it
// was, a checksum.
constexpr unsigned char kJournalMagic[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
constexpr std::size_t kJournalHeader = 28;
constexpr std::uint32_t kCountFromSize = 0xffffffffU;
// The library looks for the first header only in a journal of at least its own sector size,
// which is never below this.
constexpr std::uint64_t kLeastSector = 512;
// The page that holds the file's lock bytes is never kept; a record of it ends the play.
constexpr std::uint64_t kLockByte = 0x40000000;
// Where the file's header keeps its page size, the count of committed writes and the identity
// (its user version, which TableCursor sets).
constexpr std::size_t kPageSizeAt = 16;
constexpr std::size_t kChangesAt = 24;
constexpr std::size_t kIdentityAt = 60;
constexpr std::uint32_t kDefaultPageSize = 4096;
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

// The page size the library takes for the file: its header's, or its default when that is
// no page size (65,536 is kept as 1).
std::uint32_t FilePageSize(const unsigned char* header) {
  const std::uint32_t size = static_cast<std::uint32_t>(header[kPageSizeAt]) << 8 |
                             static_cast<std::uint32_t>(header[kPageSizeAt + 1]) << 16;
  return PowerOfTwoWithin(size, 512, 65536) ? size : kDefaultPageSize;
}

// A record's checksum: the segment's nonce plus every 200th byte of the page, from the end.
std::uint32_t RecordChecksum(std::uint32_t nonce, const std::vector<unsigned char>& page) {
  std::uint32_t sum = nonce;
  for (auto i = static_cast<std::ptrdiff_t>(page.size()) - 200; i > 0; i -= 200) {
    sum += page[static_cast<std::size_t>(i)];
  }
  return sum;
}

struct JournalDescriptor {
  int fd;
  ~JournalDescriptor() {
    if (fd >= 0) ::close(fd);
  }
};

// Plays the journal as the library would, writing nothing: false when it would play nothing
// (not hot, or no sound first header); otherwise true, with the last copy of the first page it
// would write in *page (empty when none). The first header sets the sizes and the file's size
// in pages; every record of every segment counts, up to one the library stops at: a page
// number 0 or the lock page, a record cut short, a checksum that fails, a header that is not
// whole or lacks the magic.
bool PlayedFirstPage(int fd, std::uint64_t size, std::uint32_t filePageSize,
                     std::vector<unsigned char>* page) {
  page->clear();
  unsigned char head[kJournalHeader];
  if (size < kLeastSector || !JournalReadAt(fd, head, sizeof head, 0)) return false;
  if (std::memcmp(head, kJournalMagic, sizeof kJournalMagic) != 0) return false;
  const std::uint32_t sector = JournalWord(head + 20);
  std::uint32_t pageSize = JournalWord(head + 24);
  if (pageSize == 0) pageSize = filePageSize;
  if (!PowerOfTwoWithin(sector, 32, 65536) || !PowerOfTwoWithin(pageSize, 512, 65536)) {
    return false;
  }
  const std::uint64_t pages = JournalWord(head + 16);
  const std::uint64_t lockPage = kLockByte / pageSize + 1;
  const std::uint64_t record = pageSize + 8ULL;
  std::vector<unsigned char> kept(pageSize);
  std::uint64_t at = 0;
  for (;;) {
    const std::uint32_t nonce = JournalWord(head + 12);
    std::uint64_t count = JournalWord(head + 8);
    if (count == kCountFromSize) count = size > sector ? (size - sector) / record : 0;
    at += sector;
    for (std::uint64_t i = 0; i < count; ++i, at += record) {
      unsigned char number[4];
      if (at + 4 + pageSize > size || !JournalReadAt(fd, number, sizeof number, at)) return true;
      const std::uint64_t pageNumber = JournalWord(number);
      if (pageNumber == 0 || pageNumber == lockPage) return true;
      if (pageNumber > pages) continue;  // beyond the file's size: skipped unchecked
      unsigned char stored[4];
      if (at + record > size || !JournalReadAt(fd, kept.data(), pageSize, at + 4) ||
          !JournalReadAt(fd, stored, sizeof stored, at + 4 + pageSize) ||
          RecordChecksum(nonce, kept) != JournalWord(stored)) {
        return true;
      }
      if (pageNumber == 1) *page = kept;
    }
    at = (at + sector - 1) / sector * sector;
    if (at + sector > size || !JournalReadAt(fd, head, sizeof head, at) ||
        std::memcmp(head, kJournalMagic, sizeof kJournalMagic) != 0) {
      return true;
    }
  }
}

}  // namespace

JournalMaker WhoMadeJournal(const fs::path& journal, const unsigned char* header,
                            struct stat* judged) {
  // Never waits: a pipe or a device under the journal's name is no journal.
  const JournalDescriptor file{
      ::open(journal.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)};
  struct stat st{};
  if (file.fd < 0 || ::fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    if (judged != nullptr) *judged = {};
    return JournalMaker::Unknown;
  }
  if (judged != nullptr) *judged = st;
  std::vector<unsigned char> kept;
  if (!PlayedFirstPage(file.fd, static_cast<std::uint64_t>(st.st_size), FilePageSize(header),
                       &kept)) {
    return JournalMaker::Unknown;
  }
  // Every save of ours keeps the first page, where it raises the count of writes.
  if (kept.empty()) return JournalMaker::OtherFile;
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
  // Room for the ending: the journal's own ending is kept and the file's part of the name cut,
  // between whole UTF-8 characters.
  constexpr std::size_t kEnding = 10;  // ".unused-99"
  constexpr std::string_view kJournalEnding = "-journal";
  if (leaf.size() > kLongestAsideLeaf - kEnding) {
    const bool ends = leaf.size() >= kJournalEnding.size() &&
                      leaf.compare(leaf.size() - kJournalEnding.size(), kJournalEnding.size(),
                                   kJournalEnding) == 0;
    const std::string ending = ends ? std::string(kJournalEnding) : std::string();
    std::size_t end = kLongestAsideLeaf - kEnding - ending.size();
    while (end > 0 && (static_cast<unsigned char>(leaf[end]) & 0xC0) == 0x80) --end;
    leaf = leaf.substr(0, end) + ending;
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

namespace {

fs::path FolderOf(const fs::path& journal) {
  return journal.has_parent_path() ? journal.parent_path() : fs::path(".");
}

}  // namespace

std::string JournalTrouble(const fs::path& journal) {
  struct stat st{};
  if (::lstat(journal.c_str(), &st) != 0) return std::string();
  return JournalTrouble(journal, st);
}

std::string JournalTrouble(const fs::path& journal, const struct stat& st) {
  if (std::string kind = KindTrouble(st); !kind.empty()) return kind;
  // The library writes the journal and removes it after every save; a folder with the sticky
  // bit lets only the owners of a file or of the folder remove it.
  const fs::path folder = FolderOf(journal);
  const uid_t me = ::geteuid();
  struct stat dir{};
  const bool removable = ::access(folder.c_str(), W_OK | X_OK) == 0 &&
                         ::stat(folder.c_str(), &dir) == 0 &&
                         ((dir.st_mode & S_ISVTX) == 0 || me == 0 || st.st_uid == me ||
                          dir.st_uid == me);
  const bool writable = ::access(journal.c_str(), R_OK | W_OK) == 0;
  if (removable && writable) return std::string();
  if (st.st_uid != me) {
    const std::string owner = UserName(st.st_uid);
    return "belongs to another user, " + owner + ", and you may not " +
           (writable ? "remove" : "change") + " it. Ask " + owner +
           " to open the project and save it, which removes the journal, then try again.";
  }
  if (!writable) return kReadOnlyTrouble;
  return "can not be removed: its folder '" + folder.string() +
         "' does not let you remove files. Ask for the right to write there, then try again.";
}

std::string MoveAsideTrouble(const fs::path& journal, int err) {
  // A folder with the sticky bit lets only the owners of a file or of the folder move it.
  struct stat st{};
  struct stat dir{};
  const uid_t me = ::geteuid();
  if (err == EPERM && ::lstat(journal.c_str(), &st) == 0 && st.st_uid != me &&
      ::stat(FolderOf(journal).c_str(), &dir) == 0 && (dir.st_mode & S_ISVTX) != 0 &&
      dir.st_uid != me) {
    const std::string owner = UserName(st.st_uid);
    return "belongs to another user, " + owner + ", and you may not move it aside. Ask " + owner +
           " to move or remove it, then try again.";
  }
  return "can not be moved aside (" + FileErrorText(err, journal) + ").";
}

}  // namespace platform
