#pragma once
// The German numeric locale (a decimal comma) for one scope: what a user's system setting does
// to numbers printed with the C library. scripts/setup.sh makes the locale.
#include <clocale>
#include <cstdio>
#include <cstring>
#include <string>

class GermanNumbers {
 public:
  GermanNumbers() : saved_(std::setlocale(LC_NUMERIC, nullptr)) {
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"}) {
      if (std::setlocale(LC_NUMERIC, name) == nullptr) continue;
      char probe[16];
      std::snprintf(probe, sizeof probe, "%.1f", 1.5);
      ready_ = std::strcmp(probe, "1,5") == 0;
      if (ready_) return;
    }
    std::setlocale(LC_NUMERIC, saved_.c_str());
  }
  ~GermanNumbers() { std::setlocale(LC_NUMERIC, saved_.c_str()); }
  GermanNumbers(const GermanNumbers&) = delete;
  GermanNumbers& operator=(const GermanNumbers&) = delete;

  // Whether the locale is in force; when not, why.
  bool Ready() const { return ready_; }
  static const char* Missing() {
    return "no German locale (de_DE.UTF-8) prints 1.5 as \"1,5\" here: scripts/setup.sh makes it";
  }

 private:
  std::string saved_;
  bool ready_ = false;
};
