#include "AskedAgain.h"

#include <execinfo.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace platform::askedagain {
namespace {

struct Asked {
  std::string exchange;
  bool question;
  std::uintptr_t place;  // the calls it was asked through
  bool operator==(const Asked& other) const {
    return place == other.place && question == other.question && exchange == other.exchange;
  }
};

// The answers since something new last happened; a round longer than half of these is not told.
constexpr std::size_t kKept = 64;
std::vector<Asked>& TheLog() {
  static std::vector<Asked> log;
  return log;
}

// The return addresses of the calls that led here, in one number: a question asked again in
// the program's loop has the same; one asked by two commands of a test has not.
std::uintptr_t Place() {
  void* frames[64];
  const int count = backtrace(frames, 64);
  std::uintptr_t place = static_cast<std::uintptr_t>(count);
  for (int i = 0; i < count; ++i) {
    place = place * 1000003u ^ reinterpret_cast<std::uintptr_t>(frames[i]);
  }
  return place;
}

[[noreturn]] void Stop(const std::vector<Asked>& round) {
  std::fprintf(stderr,
               "Asked again: the program asks the same again from the same place after the same "
               "answers, with nothing new between, and would ask for good:\n");
  for (const Asked& a : round) std::fprintf(stderr, "  %s\n", a.exchange.c_str());
  std::fflush(stderr);
  std::abort();
}

}  // namespace

void Answered(const std::string& exchange, bool question) {
  std::vector<Asked>& log = TheLog();
  log.push_back({exchange, question, Place()});
  if (log.size() > kKept) log.erase(log.begin());
  const auto end = log.end();
  for (std::size_t length = 1; 2 * length <= log.size(); ++length) {
    const auto round = end - static_cast<std::ptrdiff_t>(length);
    if (std::equal(round, end, round - static_cast<std::ptrdiff_t>(length)) &&
        std::any_of(round, end, [](const Asked& a) { return a.question; })) {
      Stop(std::vector<Asked>(round, end));
    }
  }
}

void SomethingNew() { TheLog().clear(); }

}  // namespace platform::askedagain
