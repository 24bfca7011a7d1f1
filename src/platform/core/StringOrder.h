#pragma once
// The order of the fan and derate lists: alphabetical, blanks and punctuation before digits,
// digits before letters, a name before any longer name that starts with it; letters compare
// without case first, and only names equal but for case put the lower-case one first.
namespace platform {

// < 0, 0 or > 0 like strcmp.
int CompareFanNames(const char* a, const char* b);

}  // namespace platform
