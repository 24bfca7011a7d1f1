#pragma once
// Single-byte Windows-1252 texts (unit labels, file texts) to and from UTF-8 for the screen.
#include <string>
#include <string_view>

namespace platform {

std::string Cp1252ToUtf8(std::string_view bytes);
// Characters without a Windows-1252 byte become '?'.
std::string Utf8ToCp1252(std::string_view utf8);

}  // namespace platform
