#pragma once
// Reading a whole file that the program keeps its data in, after a look at what it is: a
// folder, a FIFO or a device is never read (a FIFO would block), and a file larger than the
// caller can use is not loaded into memory.
#include <cstdint>
#include <filesystem>
#include <string>

namespace platform {

enum class FileReadStatus { Ok, Missing, NotRegular, TooLarge, Unreadable };

struct FileRead {
  FileReadStatus status = FileReadStatus::Missing;
  std::string bytes;   // the whole file when Ok
  std::string reason;  // the system's reason when Unreadable
};

// Follows symbolic links; a dangling link is Missing.
FileRead ReadWholeFile(const std::filesystem::path& path, std::uintmax_t maxSize);

}  // namespace platform
