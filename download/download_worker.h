#pragma once
// The worker thread of one download and the progress routine it hands to
// the transfer.

#include <windows.h>

#include <atomic>
#include <cstdint>

// Thread routine; its argument is the task number. Fetches the job's URL
// with one GET and saves the body into the job's folder and file.
DWORD WINAPI DownloadWorker(LPVOID taskNumber);

// The progress routine of a job's transfer (routine value = task number):
// turns the counts into a percent and calls the job's callback.
void ForwardJobProgress(int32_t taskNumber, const std::atomic<int64_t>* total, const std::atomic<int64_t>* done,
                        const std::atomic<int64_t>* elapsed);
