#pragma once
// What the workbook reader holds in memory, counted as it is stored against one budget, so that
// no workbook, however it is made, makes the import hold more than the budget.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::qt {

// Bytes held against a limit; taking more than the limit throws WorkbookError with the
// refusal text given last.
class HeldMemory {
 public:
  explicit HeldMemory(std::size_t limit) : limit_(limit) {}
  void Take(std::size_t bytes);
  void Give(std::size_t bytes) { held_ -= bytes; }
  // The text of the refusal that taking too much throws.
  void RefuseWith(std::string text) { refusal_ = std::move(text); }
  std::size_t Peak() const { return peak_; }

 private:
  std::size_t limit_;
  std::size_t held_ = 0;
  std::size_t peak_ = 0;
  std::string refusal_;
};

// A vector whose storage is held, in chunks that are never moved: the first ones grow by
// doubling, the rest are of one size, so that what is held is what the items take, give or take
// a chunk, and growing it never holds old and new storage at once.
template <typename T>
class HeldVector {
 public:
  explicit HeldVector(HeldMemory& held) : held_(&held) {}
  ~HeldVector() {
    for (std::size_t c = 0; c < chunks_.size(); ++c) held_->Give(ChunkSize(c) * sizeof(T));
    held_->Give(chunks_.capacity() * sizeof(Chunk));
  }
  HeldVector(HeldVector&& other) noexcept
      : held_(other.held_),
        chunks_(std::exchange(other.chunks_, {})),
        size_(std::exchange(other.size_, 0)) {}
  HeldVector(const HeldVector&) = delete;
  HeldVector& operator=(const HeldVector&) = delete;
  HeldVector& operator=(HeldVector&&) = delete;

  void push_back(T item) {
    if (size_ == Capacity()) {
      if (chunks_.size() == chunks_.capacity()) {
        // The list of chunks is small beside them; while it grows, both lists count.
        const std::size_t old = chunks_.capacity();
        const std::size_t grown = old < 8 ? 8 : old * 2;
        held_->Take(grown * sizeof(Chunk));
        chunks_.reserve(grown);
        held_->Give(old * sizeof(Chunk));
      }
      const std::size_t items = ChunkSize(chunks_.size());
      held_->Take(items * sizeof(T));
      chunks_.push_back(std::make_unique<T[]>(items));
    }
    (*this)[size_++] = std::move(item);
  }
  std::size_t size() const { return size_; }
  const T& operator[](std::size_t i) const {
    const auto [c, at] = Locate(i);
    return chunks_[c][at];
  }
  T& operator[](std::size_t i) {
    const auto [c, at] = Locate(i);
    return chunks_[c][at];
  }
  T& back() { return (*this)[size_ - 1]; }

 private:
  using Chunk = std::unique_ptr<T[]>;
  // Chunk 0 holds kFirst items, chunk c up to kDoubling twice as many as the one before it
  // (kFirst << (c - 1), so that the chunks before it hold as many), every later chunk kLast.
  static constexpr std::size_t kFirst = 16;
  static constexpr std::size_t kLast =
      std::max(kFirst, std::bit_floor((std::size_t{64} << 10) / sizeof(T)));
  static constexpr std::size_t kDoubling = std::bit_width(kLast / kFirst);

  static std::size_t ChunkSize(std::size_t c) {
    if (c == 0) return kFirst;
    return c < kDoubling ? kFirst << (c - 1) : kLast;
  }
  // The chunk of item i, and its place in it.
  static std::pair<std::size_t, std::size_t> Locate(std::size_t i) {
    if (i >= kLast) return {kDoubling + i / kLast - 1, i % kLast};
    if (i < kFirst) return {0, i};
    const auto c = static_cast<std::size_t>(std::bit_width(i / kFirst));
    return {c, i - (kFirst << (c - 1))};
  }
  std::size_t Capacity() const {
    const std::size_t n = chunks_.size();
    if (n <= kDoubling) return n == 0 ? 0 : kFirst << (n - 1);
    return kLast * (n - kDoubling + 1);
  }

  HeldMemory* held_;
  std::vector<Chunk> chunks_;
  std::size_t size_ = 0;
};

// Texts kept as UTF-8 one after the other in blocks, each found by its number.
class TextStore {
 public:
  explicit TextStore(HeldMemory& held) : held_(&held), spans_(held), blocks_(held) {}
  ~TextStore();
  TextStore(TextStore&& other) noexcept = default;
  TextStore(const TextStore&) = delete;
  TextStore& operator=(const TextStore&) = delete;
  TextStore& operator=(TextStore&&) = delete;

  std::size_t Add(std::string_view text);
  std::string_view At(std::size_t i) const;
  std::size_t Size() const { return spans_.size(); }

 private:
  struct Span {
    std::uint32_t block;
    std::uint32_t offset;
    std::uint32_t size;
  };
  struct Block {
    std::unique_ptr<char[]> bytes;
    std::size_t size;
  };
  char* Room(std::size_t bytes, Span& span);

  HeldMemory* held_;
  HeldVector<Span> spans_;
  HeldVector<Block> blocks_;
  std::size_t used_ = 0;  // of the last block
};

}  // namespace platform::qt
