#include "app/row_layout.h"

#include <cmath>
#include <cstdio>

float ProgressBarWidth(int32_t percent) { return static_cast<float>(percent * 12.0 / 10.0 - 3.0); }

std::string SizeAndTimeText(int32_t sizeKb, int32_t elapsedMs) {
    int seconds = static_cast<int>(std::floor(elapsedMs / 1000.0));
    char text[64];
    if (sizeKb <= 1024) {
        std::snprintf(text, sizeof text, "%dKB, %dS", sizeKb, seconds);
    } else {
        // Megabytes to two decimals, halves away from zero.
        double megabytes = std::round(sizeKb / 1024.0 * 100.0) / 100.0;
        std::snprintf(text, sizeof text, "%.13gMB, %dS", megabytes, seconds);
    }
    return text;
}
