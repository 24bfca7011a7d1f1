/*
 * Wraps dlopen and dlsym, clearing the loader's pending error before each call so that a failure
 * reports its own text.
 */
#include "platform/qt/LoadedLibrary.h"

#include <dlfcn.h>

namespace platform::qt {

namespace {

std::string LoaderError(const std::string& fallback) {
  const char* text = ::dlerror();
  return text ? std::string(text) : fallback;
}

}  // namespace

LoadedLibrary::LoadedLibrary(const std::string& name) : name_(name) {
  ::dlerror();
  handle_ = ::dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
  // Throwing here means the destructor does not run, so dlclose gets only handles that dlopen
  // returned.
  if (!handle_) throw LibraryError(LoaderError(name + ": can not be loaded"));
}

LoadedLibrary::~LoadedLibrary() { ::dlclose(handle_); }

void* LoadedLibrary::Symbol(const char* symbol) const {
  ::dlerror();
  void* address = ::dlsym(handle_, symbol);
  // A function's address is never null, so null is the lookup's failure.
  if (!address) throw LibraryError(LoaderError(name_ + ": undefined symbol: " + symbol));
  return address;
}

}  // namespace platform::qt
