#pragma once
// Fixed-size zero-terminated text fields of the records.
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

// Zero-fills the field and copies at most N - 1 characters, so the field always ends in a zero.
template <std::size_t N>
void SetFixedText(char (&field)[N], std::string_view text) {
  std::memset(field, 0, N);
  std::memcpy(field, text.data(), text.size() < N ? text.size() : N - 1);
}

// The text of a field, up to its first zero or its full width when it has none.
template <std::size_t N>
std::string FixedText(const char (&field)[N]) {
  const void* zero = std::memchr(field, 0, N);
  return std::string(field, zero ? static_cast<const char*>(zero) - field : N);
}
