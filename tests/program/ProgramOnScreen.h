#pragma once
// The built program as a user runs it: on an X server of its own, with a stand-in for the
// window manager that finds its windows by title and closes them.
#include <gtest/gtest.h>
#include <poll.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

// Last: its macros (None, Bool, Status) would clash with the names of the headers above.
#include <X11/Xlib.h>

extern char** environ;

namespace onscreen {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using std::chrono::seconds;

inline std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A process of its own, killed if still running when the test is done with it, or when the
// test itself dies.
class Child {
 public:
  // `env` entries replace or add to this process's environment; `keep` is a descriptor the
  // process keeps open, -1 for none.
  Child(const std::vector<std::string>& argv, const std::vector<std::string>& env, int keep = -1) {
    std::vector<std::string> environment;
    for (char** e = environ; *e != nullptr; ++e) {
      const std::string entry = *e;
      const std::string key = entry.substr(0, entry.find('=') + 1);
      bool replaced = false;
      for (const std::string& mine : env) replaced |= mine.compare(0, key.size(), key) == 0;
      if (!replaced) environment.push_back(entry);
    }
    environment.insert(environment.end(), env.begin(), env.end());
    std::vector<char*> args, envp;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    for (const std::string& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
    args.push_back(nullptr);
    envp.push_back(nullptr);
    const pid_t parent = ::getpid();
    pid_ = ::fork();
    if (pid_ == 0) {
      ::prctl(PR_SET_PDEATHSIG, SIGKILL);
      if (::getppid() != parent) ::_exit(127);
      // Its output would keep the test's own pipes open: it goes nowhere.
      const int null = ::open("/dev/null", O_RDWR);
      ::dup2(null, STDIN_FILENO);
      ::dup2(null, STDOUT_FILENO);
      for (int fd = 3; fd < 1024; ++fd) {
        if (fd != keep) ::close(fd);
      }
      ::execvpe(args[0], args.data(), envp.data());
      ::_exit(127);
    }
  }
  ~Child() {
    if (pid_ > 0 && !ended_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  bool Started() const { return pid_ > 0; }
  // Whether it ended within the time; its wait status in *status.
  bool EndsWithin(Clock::duration limit, int* status) {
    const auto until = Clock::now() + limit;
    while (Clock::now() < until) {
      if (::waitpid(pid_, status, WNOHANG) == pid_) {
        ended_ = true;
        return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }

 private:
  pid_t pid_ = -1;
  bool ended_ = false;
};

// An X server of its own: the number of its display once it is ready, -1 when it did not start.
class XServer {
 public:
  XServer() {
    int ready[2];
    if (::pipe(ready) != 0) return;
    server_ = std::make_unique<Child>(
        std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(ready[1]), "-screen", "0",
                                 "1280x1024x24", "-nolisten", "tcp"},
        std::vector<std::string>{}, ready[1]);
    ::close(ready[1]);
    std::string number;
    pollfd wait{ready[0], POLLIN, 0};
    char c = 0;
    while (::poll(&wait, 1, 30000) > 0 && ::read(ready[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(ready[0]);
    if (server_->Started() && !number.empty()) display_ = std::atoi(number.c_str());
  }
  int Display() const { return display_; }

 private:
  std::unique_ptr<Child> server_;
  int display_ = -1;
};

// What a window manager does with the program's windows: finds them by title, closes them.
class WindowManagerStandIn {
 public:
  explicit WindowManagerStandIn(int display)
      : x_(XOpenDisplay((":" + std::to_string(display)).c_str())) {
    // A window may go between listing it and reading it: the error is not the end of the test.
    XSetErrorHandler([](::Display*, XErrorEvent*) { return 0; });
  }
  ~WindowManagerStandIn() {
    if (x_ != nullptr) XCloseDisplay(x_);
  }
  bool Connected() const { return x_ != nullptr; }

  // The first window on screen whose title starts with `title`, waited for; 0 when none came.
  Window WaitFor(const std::string& title, Clock::duration limit) {
    const auto until = Clock::now() + limit;
    while (Clock::now() < until) {
      Window root = 0, parent = 0;
      Window* children = nullptr;
      unsigned count = 0;
      Window found = 0;
      if (XQueryTree(x_, DefaultRootWindow(x_), &root, &parent, &children, &count) != 0) {
        for (unsigned i = 0; i < count && found == 0; ++i) {
          XWindowAttributes attributes;
          if (XGetWindowAttributes(x_, children[i], &attributes) == 0 ||
              attributes.map_state != IsViewable) {
            continue;
          }
          if (Title(children[i]).rfind(title, 0) == 0) found = children[i];
        }
        if (children != nullptr) XFree(children);
      }
      if (found != 0) return found;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return 0;
  }

  // The minimise button: the window is marked iconic and taken off the screen.
  void Minimise(Window window) {
    constexpr long kIconicState = 3;
    const Atom state = XInternAtom(x_, "WM_STATE", False);
    const long data[2] = {kIconicState, 0};
    XChangeProperty(x_, window, state, state, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(data), 2);
    XUnmapWindow(x_, window);
    XFlush(x_);
  }

  // The close box: the window is asked to close itself.
  void Close(Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(x_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(x_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(x_, window, False, NoEventMask, &event);
    XFlush(x_);
  }

 private:
  std::string Title(Window window) {
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(x_, window, XInternAtom(x_, "_NET_WM_NAME", False), 0, 1024, False,
                           AnyPropertyType, &type, &format, &items, &after, &data) == Success &&
        data != nullptr) {
      title.assign(reinterpret_cast<const char*>(data), items);
    }
    if (data != nullptr) XFree(data);
    return title;
  }

  ::Display* x_;
};

// The built program, named relative to this test program's folder.
inline std::string BuiltProgram() {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return (self.parent_path() / DROVAN_PROGRAM).lexically_normal().string();
}

// The built program on an X server of its own, with a data folder of its own that `prepare`
// fills first (the program copies in the sample files it lacks).
class ProgramOnScreen {
  // First: what the members below use, taken down last.
  fs::path root_;
  XServer server_;

 public:
  void Start(const std::function<void(const fs::path& data)>& prepare,
             const std::vector<std::string>& arguments = {}) {
    const char* sample = std::getenv("DROVAN_SAMPLE_DIR");
    ASSERT_TRUE(sample != nullptr && fs::exists(fs::path(sample) / "fandbf.dat"))
        << "DROVAN_SAMPLE_DIR names no sample data";
    char folderName[] = "/tmp/drovan-exit-XXXXXX";
    ASSERT_NE(::mkdtemp(folderName), nullptr);
    root_ = folderName;
    data = root_ / "Drovan";
    fs::create_directories(data);
    prepare(data);
    ASSERT_GE(server_.Display(), 0) << "Xvfb did not start (make setup installs it)";
    screen = std::make_unique<WindowManagerStandIn>(server_.Display());
    ASSERT_TRUE(screen->Connected());
    // In a sanitized build: the system's message-bus library, which the windowing code loads,
    // keeps a read buffer to the end; it is not the program's.
    const fs::path suppressions = root_ / "leaks.supp";
    std::ofstream(suppressions) << "leak:libdbus-1.so\n";
    program = std::make_unique<Child>(
        [&arguments] {
          std::vector<std::string> argv{BuiltProgram()};
          argv.insert(argv.end(), arguments.begin(), arguments.end());
          return argv;
        }(),
        std::vector<std::string>{"DISPLAY=:" + std::to_string(server_.Display()), "QT_QPA_PLATFORM=xcb",
                                 "DROVAN_DATA_DIR=" + data.string(),
                                 "LSAN_OPTIONS=suppressions=" + suppressions.string()});
    ASSERT_TRUE(program->Started());
  }
  ~ProgramOnScreen() {
    program.reset();
    std::error_code ec;
    if (!root_.empty()) fs::remove_all(root_, ec);
  }

  // Whether the process ended by itself with status 0 within the bound.
  void ExpectEndsWithin(Clock::duration limit) {
    int status = 0;
    ASSERT_TRUE(program->EndsWithin(limit, &status))
        << "the program went on running after its main window closed";
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }

  int Display() const { return server_.Display(); }

  fs::path data;
  std::unique_ptr<WindowManagerStandIn> screen;
  std::unique_ptr<Child> program;
};

}  // namespace onscreen
