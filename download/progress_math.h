#pragma once
// The arithmetic of progress reports. Times are FILETIME values (100 ns
// units) as 64-bit integers; elapsed times are milliseconds. Pure logic.

#include <cstdint>

// The announced length as the transfer's 64-bit total: truncated toward zero,
// held to the 64-bit range.
int64_t TotalFromLength(double length);

// done / total * 100 in double precision, each step rounded to a double,
// truncated toward zero, low 32 bits (29 of 100 gives 28). A quotient that is
// not a finite number in the 64-bit range gives 0.
int32_t PercentDone(int64_t done, int64_t total);

// A download's running elapsed sum after one more read: the time since the
// previous read added with its fraction of a millisecond kept.
double AddReadElapsed(double elapsedSum, int64_t previousTime, int64_t now);

// A send's elapsed count after one more block: the time since the previous
// block added, the block's fraction of a millisecond dropped.
int64_t AddBlockElapsed(int64_t elapsedCount, int64_t previousTime, int64_t now);

// A double truncated toward zero to 64 bits, held to the 64-bit range (0 for
// a value that is not a number).
int64_t TruncateToInt64(double value);
