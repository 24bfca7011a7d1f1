#include "platform/qt/WorkbookMemory.h"

#include <algorithm>
#include <cstring>

#include "platform/qt/ExchangeWorkbook.h"

namespace platform::qt {

namespace {

// Blocks grow from the first to the last size; a text longer than a quarter of the last size
// gets a block of its own, so that a block wastes little of its room.
constexpr std::size_t kFirstBlock = std::size_t{4} << 10;
constexpr std::size_t kLastBlock = std::size_t{1} << 20;
constexpr std::size_t kOwnBlock = kLastBlock / 4;

}  // namespace

void HeldMemory::Take(std::size_t bytes) {
  if (bytes > limit_ - held_) throw WorkbookError(refusal_);
  held_ += bytes;
  peak_ = std::max(peak_, held_);
}

TextStore::~TextStore() {
  for (std::size_t b = 0; b < blocks_.size(); ++b) held_->Give(blocks_[b].size);
}

char* TextStore::Room(std::size_t bytes, Span& span) {
  const bool fits = blocks_.size() > 0 && bytes <= blocks_.back().size - used_;
  if (!fits || bytes > kOwnBlock) {
    const std::size_t last = blocks_.size() > 0 ? blocks_.back().size : 0;
    const std::size_t grown = std::min(kLastBlock, std::max(kFirstBlock, last * 2));
    const std::size_t size = bytes > kOwnBlock ? bytes : std::max(bytes, grown);
    held_->Take(size);
    // Not zeroed: only what is written is read.
    blocks_.push_back(Block{std::unique_ptr<char[]>(new char[size]), size});
    used_ = 0;
  }
  span.block = static_cast<std::uint32_t>(blocks_.size() - 1);
  span.offset = static_cast<std::uint32_t>(used_);
  span.size = static_cast<std::uint32_t>(bytes);
  char* room = blocks_.back().bytes.get() + used_;
  used_ += bytes;
  return room;
}

std::size_t TextStore::Add(std::string_view text) {
  Span span{};
  if (!text.empty()) std::memcpy(Room(text.size(), span), text.data(), text.size());
  spans_.push_back(span);
  return spans_.size() - 1;
}

std::string_view TextStore::At(std::size_t i) const {
  const Span& span = spans_[i];
  if (span.size == 0) return {};
  return std::string_view(blocks_[span.block].bytes.get() + span.offset, span.size);
}

}  // namespace platform::qt
