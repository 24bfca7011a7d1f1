/*
 * Splits the description file into fixed line cells and finds entries and text in them. Read
 * fetches the bytes and ReadBytes fills the cells, which the other methods only look at. An entry
 * is known by its slot number: FindEntry gives the name's slot, from which a caller can go on with
 * GetLine.
 */
#include "tools/core/DescriptionLines.h"

#include <cstdint>
#include <limits>
#include <string>

#include "platform/core/FileRead.h"

namespace {
constexpr char kCR = 13;
constexpr char kLF = 10;
}  // namespace

bool DescriptionLines::Read(const std::filesystem::path& path, std::string* trouble) {
  // Looked at before it is read: a pipe under the name is never waited on.
  platform::FileReader file(path, std::numeric_limits<std::uintmax_t>::max());
  std::string bytes(file.Size(), '\0');
  bytes.resize(file.Read(bytes.data(), bytes.size()));
  if (file.Status() != platform::FileReadStatus::Ok) {
    if (trouble != nullptr) *trouble = file.Trouble();
    return false;
  }
  ReadBytes(bytes);
  return true;
}

void DescriptionLines::ReadBytes(std::string_view bytes) {
  // Clears what an earlier file left, so slots past the end of a shorter one read as empty.
  for (auto& slot : cells) slot.fill('\0');
  std::size_t i = 0;
  for (int s = 0; s < kSlots && i < bytes.size(); ++s) {
    auto& slot = cells[s];
    std::size_t n = 0;
    // The line's text, as much of it as leaves room for its line end.
    while (i < bytes.size() && bytes[i] != kCR && bytes[i] != kLF) {
      // Keeps at most 98 bytes, leaving two for CR and LF. The rest of a 150-byte line is skipped,
      // not carried into the next slot.
      if (n < kSlotSize - 2) slot[n++] = bytes[i];
      ++i;
    }
    if (i < bytes.size() && bytes[i] == kCR) {
      slot[n++] = kCR;
      ++i;
    }
    if (i < bytes.size() && bytes[i] == kLF) {
      slot[n++] = kLF;
      ++i;
    }
  }
}

bool DescriptionLines::IsEntryHead(int slot) const {
  return slot >= 0 && slot < kSlots && cells[slot][0] == '#';
}

std::string DescriptionLines::Text(int slot) const {
  std::string text;
  if (slot < 0 || slot >= kSlots) return text;
  for (char c : cells[slot]) {
    if (c == kCR || c == kLF || c == '\0' || text.size() == kTextMax) break;
    text += c;
  }
  return text;
}

bool DescriptionLines::GetLine(int slot, std::string& text) const {
  // An empty line passes this test, as its cell begins with its line end; the empty text then
  // makes the result false.
  if (slot < 0 || slot >= kSlots || cells[slot][0] == '#' || cells[slot][0] == '\0') return false;
  const std::string line = Text(slot);
  text += line;
  return !line.empty();
}

std::vector<std::string> DescriptionLines::Names() const {
  std::vector<std::string> names;
  // Stops one slot early, because a head in the last slot has no name slot after it.
  for (int s = 0; s + 1 < kSlots; ++s) {
    if (IsEntryHead(s)) names.push_back(Text(s + 1));
  }
  return names;
}

int DescriptionLines::FindEntry(std::string_view chosen) const {
  // An empty text begins any name and would pick the first entry.
  if (chosen.empty()) return -1;
  for (int s = 0; s + 1 < kSlots; ++s) {
    if (!IsEntryHead(s)) continue;
    // Compares with the raw cell rather than Text, so the 80-byte limit does not apply here.
    const std::string_view name(cells[s + 1].data(), kSlotSize);
    if (chosen.size() <= kSlotSize && name.substr(0, chosen.size()) == chosen) return s + 1;
  }
  return -1;
}
