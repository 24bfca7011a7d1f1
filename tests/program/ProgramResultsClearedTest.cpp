// The real window after the fan database window deleted a size the results list: Add Current
// Fan still says there is nothing to add, and the status bar keeps its word through a menu.
// Driven as a user drives it, by the X server's test input on a screen of a known size.
#include <dlfcn.h>

#include "ProgramOnScreen.h"

// After the X headers.
#include <X11/Xutil.h>
#include <X11/keysym.h>

namespace {

using namespace onscreen;

// The X server's test input, loaded when the system has it.
class UserInput {
 public:
  explicit UserInput(int display)
      : x_(XOpenDisplay((":" + std::to_string(display)).c_str())),
        library_(dlopen("libXtst.so.6", RTLD_NOW)) {
    if (library_ != nullptr) {
      motion_ = reinterpret_cast<Motion>(dlsym(library_, "XTestFakeMotionEvent"));
      button_ = reinterpret_cast<Press>(dlsym(library_, "XTestFakeButtonEvent"));
      key_ = reinterpret_cast<Press>(dlsym(library_, "XTestFakeKeyEvent"));
    }
  }
  ~UserInput() {
    if (x_ != nullptr) XCloseDisplay(x_);
    if (library_ != nullptr) dlclose(library_);
  }
  bool Ready() const { return x_ != nullptr && motion_ && button_ && key_; }

  void Click(int x, int y) {
    motion_(x_, -1, x, y, 0);
    Settle(150);
    button_(x_, 1, True, 0);
    button_(x_, 1, False, 0);
    Settle(400);
  }
  void Key(KeySym symbol, KeySym modifier = NoSymbol) {
    if (modifier != NoSymbol) key_(x_, XKeysymToKeycode(x_, modifier), True, 0);
    key_(x_, XKeysymToKeycode(x_, symbol), True, 0);
    key_(x_, XKeysymToKeycode(x_, symbol), False, 0);
    if (modifier != NoSymbol) key_(x_, XKeysymToKeycode(x_, modifier), False, 0);
    Settle(60);
  }
  // A field's text replaced, as typed.
  void Type(int x, int y, const std::string& text) {
    Click(x, y);
    Key(XK_a, XK_Control_L);
    for (char c : text) Key(c == '.' ? XK_period : static_cast<KeySym>(c));
  }
  // The pixels of a strip of the screen darker than the window's grey: text drawn there.
  int DarkPixels(int left, int top, int width, int height) {
    XImage* image = XGetImage(x_, DefaultRootWindow(x_), left, top, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (image == nullptr) return -1;
    int dark = 0;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const unsigned long pixel = XGetPixel(image, x, y);
        dark += ((pixel >> 16 & 0xff) + (pixel >> 8 & 0xff) + (pixel & 0xff)) < 3 * 128;
      }
    }
    XDestroyImage(image);
    return dark;
  }
  void Settle(int milliseconds) {
    XFlush(x_);
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
  }

 private:
  using Motion = int (*)(::Display*, int, int, int, unsigned long);
  using Press = int (*)(::Display*, unsigned, int, unsigned long);
  ::Display* x_;
  void* library_;
  Motion motion_ = nullptr;
  Press button_ = nullptr;
  Press key_ = nullptr;
};

// Type J at 8,000 cfm and 3.5 in wg lists size 270 first; the database window deletes it. The
// places are those of the windows on the 1280 x 1024 screen without a window manager.
TEST(ProgramResultsCleared, AddSaysThereIsNothingAndTheWordOutlastsAMenu) {
  ProgramOnScreen run;
  run.Start([](const fs::path&) {}, {"--inhouse"});
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  UserInput user(run.Display());
  ASSERT_TRUE(user.Ready())
      << "the X server's test input library is not installed: scripts/setup.sh installs it";
  WindowManagerStandIn& screen = *run.screen;
  ASSERT_NE(screen.WaitFor("Drovan2K14-1", seconds(60)), 0u) << "no main window";
  user.Settle(1500);

  user.Type(360, 363, "8000");  // ACFM
  user.Type(360, 420, "3.5");   // Static Press
  user.Click(238, 845);         // Make Selection: the Selections page
  user.Settle(1500);
  const int statusBefore = user.DarkPixels(0, 1004, 800, 16);

  user.Click(112, 8);   // InHouse
  user.Click(153, 29);  // Fan Database
  user.Settle(1500);
  user.Click(343, 303);  // the fan name list
  user.Click(296, 363);  // J
  user.Click(297, 430);  // 270
  user.Click(343, 558);  // Delete Fan
  ASSERT_NE(screen.WaitFor("Confirm", seconds(30)), 0u) << "no question before the delete";
  user.Key(XK_Return);  // Yes
  user.Click(237, 79);  // back on the main window's Selections tab
  user.Settle(1000);
  const int statusCleared = user.DarkPixels(0, 1004, 800, 16);
  EXPECT_GT(statusCleared, statusBefore + 200) << "no word on the status bar";

  user.Click(639, 927);  // Add Current Fan to Schedule
  const Window said = screen.WaitFor("Add Fan Error", seconds(15));
  EXPECT_NE(said, 0u) << "Add said nothing";
  if (said != 0) screen.Close(said);
  user.Settle(500);

  user.Click(20, 8);  // File
  user.Key(XK_Escape);
  user.Settle(500);
  EXPECT_GT(user.DarkPixels(0, 1004, 800, 16), statusBefore + 200) << "the menu took the word";
}

}  // namespace
