#pragma once
// Replacing a whole file so that a reader sees either the old bytes or the new ones, never a
// mix: the bytes go to a uniquely named temporary file beside the real one, are flushed to
// disk and then renamed over it. A symbolic link stays a link (its target is replaced), an
// existing file keeps its permission bits, and a file the user may not write is left alone.
#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// False with a readable reason in *error (when given) on any failure; the old file, if any,
// is then unchanged and no temporary file is left behind.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         std::string* error = nullptr);

// A write killed midway leaves its temporary file (".name.XXXXXX") behind. This removes such
// files directly in folder once unchanged for olderThan, so that a save still running in
// another instance is never touched; links and every other name stay. Returns how many went.
int RemoveStaleTemporaries(const std::filesystem::path& folder,
                           std::chrono::seconds olderThan = std::chrono::minutes(10));

}  // namespace platform
