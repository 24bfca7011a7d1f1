#pragma once
// Files of the build tree found from the benchmark program's own folder: no path of the build
// machine is compiled in, so the units of another clone are the same and its build reuses them.
#include <cstdio>
#include <cstdlib>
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

// The generated sample data; a copy of the program run away from the build tree says so and
// stops, instead of timing a program without its data.
inline std::string SampleDir() {
  const std::string folder = BesideThisProgram(DROVAN_SAMPLE_FROM_BENCH);
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) {
    std::fprintf(stderr, "No sample data at %s: run the benchmark where the build put it.\n",
                 folder.c_str());
    std::exit(2);
  }
  return folder;
}

}  // namespace bench
