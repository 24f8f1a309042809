#pragma once
// The download facility's fatal errors, for internal faults and for memory
// that cannot be had: its texts in the program's one fatal-error box
// (fatal_box.h), after which the process ends with exit code -1.

#include <cstdint>

// Codes of an index outside a list.
constexpr int32_t kIndexAboveCount = 1;
constexpr int32_t kIndexBelowOne = 4;

[[noreturn]] void FatalRuntimeError(int32_t code);

// For the exception that reached a thread's entry or the facility's entry
// point; call it inside a catch block.
[[noreturn]] void FatalErrorFromException();
