#pragma once
// The tests' stand-ins for the user (the message recorder, the file dialogs a test sets) give
// the same answer each time they are asked the same, where a user would answer otherwise: a
// program that asks again on such an answer would ask for good. The stand-ins note here each
// answer they give unscripted; a round that holds one of the recorder's questions, asked again
// from the same places with the same answers and nothing new between, ends the process naming
// it. Each test runs in a process of its own, so the test fails at once instead of running
// until memory runs out. Stand-ins that answer by a test's own function are not watched: the
// function may change what the program sees.
#include <string>

namespace platform::askedagain {

// An answer given unscripted: exchange names the question and the answer; question tells a
// message with a choice. Ends the process when it closes a round that repeats the one before it.
void Answered(const std::string& exchange, bool question);
// Something new: an answer the test scripted, or the test looking at, making or changing its
// stand-ins.
void SomethingNew();

}  // namespace platform::askedagain
