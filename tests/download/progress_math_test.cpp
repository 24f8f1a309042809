#include <gtest/gtest.h>

#include "download/progress_math.h"

namespace {

TEST(DownloadProgressMath, Percent) {
    struct Case {
        int64_t done, total;
        int32_t expected;
    };
    const Case cases[] = {
        {29, 100, 28},  // 0.29 * 100 is 28.999... in double precision
        {57, 100, 56},
        {1, 3, 33},
        {100, 100, 100},
        {0, 100, 0},
        {400, 1000, 40},
        {5000, 100, 5000},  // not clamped
        {268435456, 268435456, 100},
        {1, 0, 0},          // no finite quotient
        {0, 0, 0},
        {-1, 100, -1},
        // Beyond 32 bits: the low 32 bits of the truncated value.
        {5000000000, 3, -837057878},  // 166666666666 truncated
    };
    for (const Case& c : cases) EXPECT_EQ(c.expected, PercentDone(c.done, c.total)) << c.done << "/" << c.total;
}

TEST(DownloadProgressMath, TotalFromLength) {
    EXPECT_EQ(12, TotalFromLength(12.7));
    EXPECT_EQ(5120, TotalFromLength(5120));
    EXPECT_EQ(0, TotalFromLength(0.5));
    EXPECT_EQ(INT64_MAX, TotalFromLength(1e300));
}

TEST(DownloadProgressMath, Elapsed) {
    // A download keeps the fractions of a millisecond: 3 reads of 0.6 ms.
    double sum = 0;
    int64_t t = 1000000;
    for (int i = 0; i < 3; ++i, t += 6000) sum = AddReadElapsed(sum, t, t + 6000);
    EXPECT_EQ(1, TruncateToInt64(sum));
    EXPECT_DOUBLE_EQ(1.8, sum);
    // A send drops each block's fraction: 3 blocks of 0.6 ms count 0.
    int64_t count = 0;
    for (int i = 0; i < 3; ++i) count = AddBlockElapsed(count, 0, 6000);
    EXPECT_EQ(0, count);
    EXPECT_EQ(12, AddBlockElapsed(10, 0, 25000));
    // A clock set back makes the time fall.
    EXPECT_DOUBLE_EQ(-2.0, AddReadElapsed(0, 50000, 30000));
}

}  // namespace
