#pragma once
// Start-up work that needs neither a window nor the GUI thread, run beside the program's own
// start (data folder, fan database): the font configuration is read, which the first text the
// main window measures would otherwise wait for, and the image-format plugins are loaded, which
// the first icon would otherwise wait for. Made once the application object exists; Wait() (or
// the destructor) returns when both are done, before the first window is made.
#include <thread>

namespace platform::qt {

class StartUpWarmUp {
 public:
  StartUpWarmUp();
  ~StartUpWarmUp();
  StartUpWarmUp(const StartUpWarmUp&) = delete;
  StartUpWarmUp& operator=(const StartUpWarmUp&) = delete;

  void Wait();

 private:
  std::thread fonts_;
  std::thread images_;
};

}  // namespace platform::qt
