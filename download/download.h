#pragma once
// The download facility: StartDownload fetches one URL with HTTP GET on a
// thread of its own and saves the body as folder\fileName, numbering the
// downloads 1, 2, 3... in the order they are started. Texts are code page
// 936 (ANSI) byte strings.

#include <cstdint>
#include <string>

// Called from a monitor thread of the download, never from the caller's
// thread: the task number, the announced total in bytes, the percent done
// (done / total * 100, truncated) and the elapsed milliseconds. Several
// downloads may report at the same time. A download reports only when its
// folder exists, its response announces a "Content-Length" of at least one
// whole byte and its file can be created; its last report is its final one:
// 100 % when the whole length arrived, below 100 when the transfer ended
// short.
using ProgressRoutine = void (*)(int32_t taskNumber, int64_t totalBytes, int32_t percent, int64_t elapsedMs);

// Records the download with the next task number and starts its worker
// thread; returns at once. progress may be null (no reports). Call it from
// one thread.
void StartDownload(const std::string& url, const std::string& folder, const std::string& fileName,
                   ProgressRoutine progress);
