#pragma once
// A shared library opened while the program runs, by its name (its SONAME), and its functions
// looked up by name. For libraries that only a rarely used command needs: the program's start
// does not pay for loading them.
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

namespace platform::qt {

// A library or a function of it that cannot be loaded; the text is the loader's own.
class LibraryError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class LoadedLibrary {
 public:
  // Opens the library, with every symbol it needs bound now; throws LibraryError.
  explicit LoadedLibrary(const std::string& name);
  ~LoadedLibrary();
  LoadedLibrary(const LoadedLibrary&) = delete;
  LoadedLibrary& operator=(const LoadedLibrary&) = delete;

  // Sets pointer, typed as the library's header declares the function (decltype(&::name)), to
  // the function of that name. Throws LibraryError when the library has none.
  template <typename Pointer>
  void Resolve(Pointer& pointer, const char* symbol) const {
    pointer = reinterpret_cast<Pointer>(Symbol(symbol));
  }

 private:
  void* Symbol(const char* symbol) const;

  std::string name_;
  void* handle_ = nullptr;
};

// Sets the member pointer named as the library's function to that function, so that the name
// is written once: DROVAN_RESOLVE(library, zip_open).
#define DROVAN_RESOLVE(library, function) (library).Resolve(function, #function)

// The Functions (a set of pointers made from a LoadedLibrary by its name) of the library of that
// name, loaded on the first call and kept for the rest of the run: a library with state of its
// own is not unloaded while it may still be used. Throws LibraryError, and tries again on the
// next call. For the GUI thread.
template <typename Functions>
const Functions& LoadedOnce(const std::string& name) {
  static auto* loaded = new std::map<std::string, std::unique_ptr<const Functions>>;
  std::unique_ptr<const Functions>& functions = (*loaded)[name];
  if (!functions) functions = std::make_unique<const Functions>(name);
  return *functions;
}

}  // namespace platform::qt
