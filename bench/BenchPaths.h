#pragma once
// Files of the build tree found from the benchmark program's own folder: no path of the build
// machine is compiled in, so the units of another clone are the same and its build reuses them.
#include <filesystem>
#include <string>
#include <system_error>

namespace bench {

// relative is a path from the folder of this program.
inline std::string BesideThisProgram(const char* relative) {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return (self.parent_path() / relative).lexically_normal().string();
}

// The generated sample data.
inline std::string SampleDir() { return BesideThisProgram(DROVAN_SAMPLE_FROM_BENCH); }

}  // namespace bench
