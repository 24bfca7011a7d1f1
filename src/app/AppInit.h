#pragma once
// What the program sets on the application object as soon as it exists.

namespace app {

inline constexpr const char* kApplicationTitle = "Drovan2K14-1";

// Numbers as text with '.' whatever the user's locale, and the application title (the main
// window's caption and the caption of the exception display), and with a widget application the
// program's style. Needs the application object.
void InitApplication();

}  // namespace app
