#pragma once
// The fan description file "descript.txt" held as 200 line cells of 100 bytes. A line beginning
// "#" opens an entry; the next line names the fan, the line after it is a heading that is not
// drawn, and the lines after that up to an empty or "#" line are the description.
#include <array>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

class DescriptionLines {
 public:
  static constexpr int kSlots = 200;
  static constexpr std::size_t kSlotSize = 100;
  static constexpr std::size_t kTextMax = 80;
  static constexpr const char* kFileName = "descript.txt";

  // Reads the file; false (cells unchanged) when it cannot be read: with what keeps it in
  // *trouble (a sentence that follows its quoted name) where something is there.
  bool Read(const std::filesystem::path& path, std::string* trouble = nullptr);
  // Fills the cells from the file's bytes: one line per slot with its line end (CR LF, CR or
  // LF), a line longer than a slot cut to it; lines past the 200th are not read.
  void ReadBytes(std::string_view bytes);

  bool IsEntryHead(int slot) const;
  // A slot's bytes up to its line end or zero, at most 80 of them.
  std::string Text(int slot) const;
  // Appends the slot's text and tells whether the slot is a text line (exists, is no entry head
  // and has a text).
  bool GetLine(int slot, std::string& text) const;
  // The names of the entries, in file order.
  std::vector<std::string> Names() const;
  // The name slot of the first entry whose name begins with the chosen text, or -1.
  int FindEntry(std::string_view chosen) const;

  std::array<std::array<char, kSlotSize>, kSlots> cells{};
};
