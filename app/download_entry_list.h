#pragma once
// The data behind the rows of 列表框: one entry per download started, in
// start order, numbered from 1. Touched only on the window thread.
#include <cstdint>
#include <string>
#include <vector>

struct DownloadEntry {
    std::string name;    // first line of the row
    std::string folder;  // second line; shown only
    int32_t percent = 0;
    int32_t sizeKb = 0;
    int32_t elapsedMs = 0;
};

class DownloadEntryList {
public:
    int Count() const { return static_cast<int>(entries_.size()); }
    // Entry n (1-based). An index outside the list is an internal fault: the
    // framework's fatal error ends the program.
    DownloadEntry& At(int n);
    // No memory to grow the list is the framework's fatal error.
    void Append(DownloadEntry entry);

private:
    std::vector<DownloadEntry> entries_;
};
