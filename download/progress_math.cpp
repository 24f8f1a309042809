#include "download/progress_math.h"

#include <cmath>
#include <limits>

namespace {

// 2^63: the first double above the 64-bit range.
constexpr double kInt64Bound = 9223372036854775808.0;

double MillisecondsBetween(int64_t previousTime, int64_t now) {
    return static_cast<double>(now - previousTime) / 10000.0;
}

}  // namespace

int64_t TruncateToInt64(double value) {
    if (std::isnan(value)) return 0;
    if (value >= kInt64Bound) return std::numeric_limits<int64_t>::max();
    if (value <= -kInt64Bound) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(value);
}

int64_t TotalFromLength(double length) { return TruncateToInt64(length); }

int32_t PercentDone(int64_t done, int64_t total) {
    // volatile keeps each step a true double on the x87 unit of 32-bit x86,
    // whose wider registers would otherwise give 29 of 100 as 29.
    volatile double quotient = static_cast<double>(done) / static_cast<double>(total);
    volatile double percent = quotient * 100.0;
    if (!std::isfinite(percent) || percent >= kInt64Bound || percent <= -kInt64Bound) return 0;
    uint64_t truncated = static_cast<uint64_t>(static_cast<int64_t>(percent));
    return static_cast<int32_t>(static_cast<uint32_t>(truncated));
}

double AddReadElapsed(double elapsedSum, int64_t previousTime, int64_t now) {
    return elapsedSum + MillisecondsBetween(previousTime, now);
}

int64_t AddBlockElapsed(int64_t elapsedCount, int64_t previousTime, int64_t now) {
    return TruncateToInt64(static_cast<double>(elapsedCount) + MillisecondsBetween(previousTime, now));
}
