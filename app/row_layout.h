#pragma once
// The arithmetic of a download row: the progress bar's width and the
// size-and-time text ("512KB, 3S", "1.21MB, 61S").
#include <cstdint>
#include <string>

// percent × 12 / 10 − 3 in double precision, as GDI+ takes it; 0 to 2
// percent give a width of 0 or less, which fills nothing.
float ProgressBarWidth(int32_t percent);

std::string SizeAndTimeText(int32_t sizeKb, int32_t elapsedMs);
