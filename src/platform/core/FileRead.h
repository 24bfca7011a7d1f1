#pragma once
// Reading a file that the program keeps its data in, after a look at what it is: a folder, a
// FIFO or a device is never read (a FIFO would block), and a file larger than the caller can
// use is not read at all. The caller reads it in parts, straight into where the data go.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/core/AtomicFile.h"

namespace platform {

enum class FileReadStatus { Ok, Missing, NotRegular, TooLarge, Unreadable };

class FileReader {
 public:
  // Opens and looks at the file, following symbolic links; a dangling link, or a name on a way
  // that is no folder, is Missing.
  FileReader(const std::filesystem::path& path, std::uintmax_t maxSize);
  ~FileReader();
  FileReader(const FileReader&) = delete;
  FileReader& operator=(const FileReader&) = delete;

  FileReadStatus Status() const { return status_; }
  // Why the file can not be read when NotRegular or Unreadable: a sentence that follows its
  // quoted name, as ReadTrouble and KindTrouble say it.
  const std::string& Trouble() const { return trouble_; }
  // The file's size when it was opened.
  std::uintmax_t Size() const { return size_; }

  // Reads the next count bytes into the buffer; fewer only at the end of the file or on an
  // error, which makes the status Unreadable. Returns how many were read.
  std::size_t Read(void* buffer, std::size_t count);
  // The stamp of the bytes read so far: of the whole file once it was read to its end.
  const ContentStamp& Stamp() const { return stamp_; }

 private:
  std::filesystem::path path_;
  int fd_ = -1;
  FileReadStatus status_ = FileReadStatus::Missing;
  std::string trouble_;
  std::uintmax_t size_ = 0;
  ContentStamp stamp_;
};

}  // namespace platform
