#pragma once
#include <cstddef>

// The download row's icon: a 32x32 RGBA PNG (two gear wheels), embedded at
// build time from resources/row_icon.png and decoded at each row drawing.
extern const unsigned char kRowIconPng[];
extern const size_t kRowIconPngSize;
