#pragma once
// Shared pieces of the download facility's tests: the test server's
// addresses, the body pattern it sends, scratch folders and a recorder of
// progress reports.

#include <windows.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "download/text_codec.h"

// The test server's address with the path behind it (DOWNLOAD_TEST_SERVER).
std::string ServerUrl(const std::string& path);
// An address on 127.0.0.1 where nothing listens.
std::string DeadPortUrl(const std::string& path);

// The bytes start .. start + count - 1 of the pattern that the server sends.
ByteArray PatternBytes(size_t count, size_t start = 0);

// Text of the response body or file, for searching.
std::string AsText(const ByteArray& bytes);

// A new empty folder under the temporary folder, named with Chinese
// characters, removed with its files at the end of the test.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    // The folder's path in code page 936, without a trailing separator.
    const std::string& Path() const { return path; }
    std::string FilePath(const std::string& name) const { return path + "\\" + name; }

private:
    std::string path;
};

bool FileExists(const std::string& path);
ByteArray ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const ByteArray& bytes);

// Waits for condition with a deadline; returns whether it came true.
bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds deadline = std::chrono::seconds(10));

// One call of a progress routine as the routine saw it.
struct Report {
    int64_t total = 0;
    int64_t done = 0;
    int64_t elapsed = 0;
    double atMs = 0;  // monotonic time of the call
    DWORD threadId = 0;
};

// Collects the reports of one transfer made with ReportLog::Routine and the
// log's routine value; keeps a handle of the reporting thread so that a
// test can wait until the monitor has stopped.
class ReportLog {
public:
    ReportLog();
    ~ReportLog();
    int32_t RoutineValue() const { return id; }
    static void Routine(int32_t routineValue, const std::atomic<int64_t>* total, const std::atomic<int64_t>* done,
                        const std::atomic<int64_t>* elapsed);

    // Runs inside the first report, before it returns (with the report's
    // elapsed address, still being written by the transfer).
    std::function<void(const std::atomic<int64_t>* elapsed)> duringFirstReport;

    std::vector<Report> Reports();
    // Waits until the reporting thread has ended (true at once when there
    // never was a report).
    bool WaitForMonitorEnd(std::chrono::milliseconds deadline = std::chrono::seconds(10));

private:
    void Add(const Report& report, const std::atomic<int64_t>* elapsed);

    int32_t id;
    std::mutex mutex;
    std::vector<Report> reports;
    HANDLE monitorThread = nullptr;
};

double NowMs();
