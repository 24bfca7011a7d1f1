#pragma once
// What the workbook reader holds in memory, counted as it is stored against one budget, so that
// no workbook, however it is made, makes the import hold more than the budget.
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

// A vector whose storage is held: it grows by doubling, and while it grows the old and the new
// storage both count.
template <typename T>
class HeldVector {
 public:
  explicit HeldVector(HeldMemory& held) : held_(&held) {}
  ~HeldVector() { held_->Give(items_.capacity() * sizeof(T)); }
  HeldVector(HeldVector&& other) noexcept
      : held_(other.held_), items_(std::exchange(other.items_, {})) {}
  HeldVector(const HeldVector&) = delete;
  HeldVector& operator=(const HeldVector&) = delete;
  HeldVector& operator=(HeldVector&&) = delete;

  void push_back(T item) {
    if (items_.size() == items_.capacity()) {
      const std::size_t old = items_.capacity();
      const std::size_t grown = old < 16 ? 16 : old * 2;
      held_->Take(grown * sizeof(T));
      items_.reserve(grown);
      held_->Give(old * sizeof(T));
    }
    items_.push_back(std::move(item));
  }
  std::size_t size() const { return items_.size(); }
  const T& operator[](std::size_t i) const { return items_[i]; }
  T& back() { return items_.back(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  HeldMemory* held_;
  std::vector<T> items_;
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
