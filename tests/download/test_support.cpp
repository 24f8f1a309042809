#include "test_support.h"

#include <shellapi.h>

#include <cstdlib>
#include <map>
#include <thread>

#include "download/text_codec.h"

namespace {

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

std::mutex logsMutex;
std::map<int32_t, ReportLog*>& Logs() {
    static std::map<int32_t, ReportLog*> logs;
    return logs;
}
int32_t nextLogId = 1;

}  // namespace

std::string ServerUrl(const std::string& path) { return Environment("DOWNLOAD_TEST_SERVER") + path; }

std::string DeadPortUrl(const std::string& path) {
    return "http://127.0.0.1:" + Environment("DOWNLOAD_TEST_DEAD_PORT") + path;
}

ByteArray PatternBytes(size_t count, size_t start) {
    ByteArray bytes(count);
    for (size_t i = 0; i < count; ++i) {
        size_t k = (start + i) % 65521;
        bytes[i] = static_cast<unsigned char>((k * 251 + (k >> 8) * 17 + 1) & 0xFF);
    }
    return bytes;
}

std::string AsText(const ByteArray& bytes) { return std::string(bytes.begin(), bytes.end()); }

ScratchFolder::ScratchFolder() {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    static std::atomic<int> counter{0};
    path = std::string(temp) + "下载测试_" + std::to_string(GetCurrentProcessId()) + "_" + std::to_string(++counter);
    CreateDirectoryW(Cp936ToUtf16(path).c_str(), nullptr);
}

ScratchFolder::~ScratchFolder() {
    // SHFileOperation wants a list ending in two zero units.
    std::wstring from = Cp936ToUtf16(path);
    from.push_back(L'\0');
    SHFILEOPSTRUCTW operation{};
    operation.wFunc = FO_DELETE;
    operation.pFrom = from.c_str();
    operation.fFlags = FOF_NO_UI;
    SHFileOperationW(&operation);
}

bool FileExists(const std::string& path) {
    return GetFileAttributesW(Cp936ToUtf16(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

ByteArray ReadFileBytes(const std::string& path) {
    HANDLE file = CreateFileW(Cp936ToUtf16(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    ByteArray bytes;
    if (file == INVALID_HANDLE_VALUE) return bytes;
    unsigned char buffer[65536];
    DWORD count = 0;
    while (ReadFile(file, buffer, sizeof buffer, &count, nullptr) && count > 0) bytes.insert(bytes.end(), buffer, buffer + count);
    CloseHandle(file);
    return bytes;
}

void WriteFileBytes(const std::string& path, const ByteArray& bytes) {
    HANDLE file = CreateFileW(Cp936ToUtf16(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds deadline) {
    auto end = std::chrono::steady_clock::now() + deadline;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

double NowMs() {
    LARGE_INTEGER counter, frequency;
    QueryPerformanceCounter(&counter);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(counter.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

ReportLog::ReportLog() {
    std::lock_guard<std::mutex> lock(logsMutex);
    id = nextLogId++;
    Logs()[id] = this;
}

ReportLog::~ReportLog() {
    WaitForMonitorEnd();
    {
        std::lock_guard<std::mutex> lock(logsMutex);
        Logs().erase(id);
    }
    if (monitorThread != nullptr) CloseHandle(monitorThread);
}

void ReportLog::Routine(int32_t routineValue, const std::atomic<int64_t>* total, const std::atomic<int64_t>* done,
                        const std::atomic<int64_t>* elapsed) {
    Report report;
    report.atMs = NowMs();
    report.total = total->load();
    report.done = done->load();
    report.elapsed = elapsed->load();
    report.threadId = GetCurrentThreadId();
    ReportLog* log = nullptr;
    {
        std::lock_guard<std::mutex> lock(logsMutex);
        auto found = Logs().find(routineValue);
        if (found != Logs().end()) log = found->second;
    }
    if (log != nullptr) log->Add(report, elapsed);
}

void ReportLog::Add(const Report& report, const std::atomic<int64_t>* elapsed) {
    bool first = false;
    {
        std::lock_guard<std::mutex> lock(mutex);
        first = reports.empty();
        if (first) monitorThread = OpenThread(SYNCHRONIZE, FALSE, report.threadId);
        reports.push_back(report);
    }
    if (first && duringFirstReport) duringFirstReport(elapsed);
}

std::vector<Report> ReportLog::Reports() {
    std::lock_guard<std::mutex> lock(mutex);
    return reports;
}

bool ReportLog::WaitForMonitorEnd(std::chrono::milliseconds deadline) {
    HANDLE thread = nullptr;
    {
        std::lock_guard<std::mutex> lock(mutex);
        thread = monitorThread;
    }
    if (thread == nullptr) return true;
    return WaitForSingleObject(thread, static_cast<DWORD>(deadline.count())) == WAIT_OBJECT_0;
}
