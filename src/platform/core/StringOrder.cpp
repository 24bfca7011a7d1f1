#include "StringOrder.h"

namespace platform {
namespace {

// Primary weight of one byte: punctuation < digits < letters (case folded) < other bytes.
int Primary(unsigned char c) {
  if (c >= '0' && c <= '9') return 1000 + (c - '0');
  if (c >= 'a' && c <= 'z') return 2000 + (c - 'a');
  if (c >= 'A' && c <= 'Z') return 2000 + (c - 'A');
  if (c < 128) return c;  // blanks and punctuation
  return 3000 + c;
}

}  // namespace

int CompareFanNames(const char* a, const char* b) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(a ? a : "");
  const unsigned char* q = reinterpret_cast<const unsigned char*>(b ? b : "");
  int caseDiff = 0;
  for (;; ++p, ++q) {
    if (*p == 0 || *q == 0) {
      if (*p != *q) return *p == 0 ? -1 : 1;
      return caseDiff;
    }
    int wp = Primary(*p), wq = Primary(*q);
    if (wp != wq) return wp < wq ? -1 : 1;
    if (caseDiff == 0 && *p != *q) caseDiff = (*p > *q) ? -1 : 1;  // lower case ('a' > 'A') first
  }
}

}  // namespace platform
