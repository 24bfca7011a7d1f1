// The stamp that tells one state of a file from another: the same however the bytes arrive,
// different for any other content, also in the last, unfinished block.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/AtomicFile.h"

namespace {

std::string StampTestBytes(std::size_t length) {
  std::string bytes(length, '\0');
  unsigned state = 12345;
  for (char& c : bytes) {
    state = state * 1103515245u + 12345u;
    c = static_cast<char>(state >> 16);
  }
  return bytes;
}

platform::ContentStamp StampInPieces(const std::string& bytes, std::size_t piece) {
  platform::ContentStamp stamp;
  for (std::size_t at = 0; at < bytes.size(); at += piece) {
    platform::AddToStamp(stamp, std::string_view(bytes).substr(at, piece));
  }
  return stamp;
}

}  // namespace

TEST(ContentStamp, SameBytesHoweverSplitOtherBytesDiffer) {
  const std::string bytes = StampTestBytes(1000);  // 31 whole blocks and 8 bytes
  const platform::ContentStamp whole = platform::StampOfBytes(bytes);
  for (std::size_t piece : {1u, 7u, 31u, 32u, 33u, 468u, 999u}) {
    EXPECT_EQ(StampInPieces(bytes, piece), whole) << piece;
  }
  // A stamp that saw other bytes first, then the same content, is no different.
  platform::ContentStamp other = platform::StampOfBytes(StampTestBytes(5));
  other = platform::StampOfBytes(bytes);
  EXPECT_EQ(other, whole);

  for (std::size_t at : {0u, 7u, 31u, 32u, 500u, 991u, 992u, 999u}) {
    std::string changed = bytes;
    changed[at] = static_cast<char>(changed[at] ^ 0x01);
    EXPECT_NE(platform::StampOfBytes(changed), whole) << at;
    EXPECT_NE(StampInPieces(changed, 7), whole) << at;
  }
  // Two bytes swapped between lanes and between blocks.
  std::string swapped = bytes;
  std::swap(swapped[3], swapped[11]);
  EXPECT_NE(platform::StampOfBytes(swapped), whole);
  swapped = bytes;
  std::swap(swapped[3], swapped[35]);
  EXPECT_NE(platform::StampOfBytes(swapped), whole);

  EXPECT_NE(platform::StampOfBytes(bytes.substr(0, 999)), whole);
  EXPECT_NE(platform::StampOfBytes(bytes + '\0'), whole);
  EXPECT_NE(platform::StampOfBytes(""), platform::ContentStamp{});  // empty, but there
  EXPECT_EQ(platform::StampOfBytes(""), platform::StampOfBytes(""));
}
