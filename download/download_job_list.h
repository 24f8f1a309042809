#pragma once
// Every download started in the process, in start order: record n holds task
// number n. Records are only ever appended and never move, so a record found
// by a lookup stays valid while the list grows; appends and lookups take one
// lock. The list lives until the process ends, so a worker or monitor still
// running then never reads freed memory.

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>

#include "download/download.h"

struct DownloadJob {
    std::string url;
    // The folder to save into; only the job's own worker rewrites it.
    std::string targetFolder;
    std::string fileName;
    int32_t taskNumber = 0;
    // The caller's routine; null means no reports.
    ProgressRoutine callback = nullptr;
};

class DownloadJobList {
public:
    // Appends the job with the next task number and returns that number.
    int32_t Append(DownloadJob job);
    // Record taskNumber; a number outside 1..count is an internal fault that
    // ends the program through the fatal-error box.
    DownloadJob& Lookup(int32_t taskNumber);
    int32_t Count();

private:
    std::mutex mutex;
    std::deque<std::unique_ptr<DownloadJob>> jobs;
};

// The process's one list.
DownloadJobList& TheDownloadJobList();
