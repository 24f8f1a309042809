// Benchmark of the download facility, run by run_download_benchmark.py with
// the test server in DOWNLOAD_TEST_SERVER. Prints figures; judges nothing.
//
//   download_benchmark compare <bytes>  one body through StartDownload and
//                                       through a bare WinHttpReadData loop
//                                       of 5120-byte reads, both into files
//   download_benchmark peak <bytes>     one body through StartDownload, then
//                                       the process's peak working set

#include <windows.h>
#include <psapi.h>
#include <winhttp.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "download/download.h"

namespace {

std::string Server() {
    const char* server = std::getenv("DOWNLOAD_TEST_SERVER");
    return server != nullptr ? server : "";
}

double NowSeconds() {
    LARGE_INTEGER counter, frequency;
    QueryPerformanceCounter(&counter);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

std::string TempFolder() {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    std::string folder = std::string(temp) + "download_benchmark_" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

// The monitor thread of the running download, known from its first report.
std::atomic<HANDLE> monitorThread{nullptr};

void OnProgress(int32_t, int64_t, int32_t, int64_t) {
    if (monitorThread.load() == nullptr) monitorThread = OpenThread(SYNCHRONIZE, FALSE, GetCurrentThreadId());
}

// Seconds from StartDownload until the monitor has made its final report.
double ThroughFacility(const std::string& folder, long long bytes) {
    monitorThread = nullptr;
    double start = NowSeconds();
    StartDownload(Server() + "/body/" + std::to_string(bytes), folder, "facility.bin", OnProgress);
    while (monitorThread == nullptr) Sleep(1);
    WaitForSingleObject(monitorThread, INFINITE);
    double seconds = NowSeconds() - start;
    CloseHandle(monitorThread);
    return seconds;
}

// Seconds for the same download through bare WinHTTP calls.
double ThroughBareLoop(const std::string& folder, long long bytes) {
    double start = NowSeconds();
    std::string server = Server();
    INTERNET_PORT port = static_cast<INTERNET_PORT>(std::atoi(server.substr(server.rfind(':') + 1).c_str()));
    std::wstring path = L"/body/" + std::to_wstring(bytes);
    HINTERNET session = WinHttpOpen(nullptr, WINHTTP_ACCESS_TYPE_NO_PROXY, nullptr, nullptr, 0);
    HINTERNET connection = WinHttpConnect(session, L"127.0.0.1", port, 0);
    HINTERNET request = WinHttpOpenRequest(connection, L"GET", path.c_str(), nullptr, nullptr, nullptr, 0);
    WinHttpSendRequest(request, nullptr, 0, nullptr, 0, 0, 0);
    WinHttpReceiveResponse(request, nullptr);
    HANDLE file = CreateFileA((folder + "\\bare.bin").c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                              CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    static char buffer[5120];
    for (;;) {
        DWORD count = 0;
        if (!WinHttpReadData(request, buffer, sizeof buffer, &count) || count == 0) break;
        DWORD written = 0;
        WriteFile(file, buffer, count, &written, nullptr);
    }
    CloseHandle(file);
    WinHttpCloseHandle(request);
    WinHttpCloseHandle(connection);
    WinHttpCloseHandle(session);
    return NowSeconds() - start;
}

long long FileSize(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return -1;
    return (static_cast<long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

void RemoveFolder(const std::string& folder) {
    DeleteFileA((folder + "\\facility.bin").c_str());
    DeleteFileA((folder + "\\bare.bin").c_str());
    RemoveDirectoryA(folder.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || Server().empty()) {
        std::fprintf(stderr, "usage: download_benchmark compare|peak <bytes> (with DOWNLOAD_TEST_SERVER set)\n");
        return 2;
    }
    std::string mode = argv[1];
    long long bytes = std::atoll(argv[2]);
    std::string folder = TempFolder();
    if (mode == "compare") {
        // Alternate the two ways three times and keep each one's best time.
        double facility = 1e9, bare = 1e9;
        for (int round = 0; round < 3; ++round) {
            facility = std::min(facility, ThroughFacility(folder, bytes));
            bare = std::min(bare, ThroughBareLoop(folder, bytes));
        }
        std::printf("body %lld bytes: facility %.3f s, bare loop %.3f s, ratio %.3f (files %lld and %lld bytes)\n",
                    bytes, facility, bare, facility / bare, FileSize(folder + "\\facility.bin"),
                    FileSize(folder + "\\bare.bin"));
    } else {
        double seconds = ThroughFacility(folder, bytes);
        PROCESS_MEMORY_COUNTERS counters{};
        counters.cb = sizeof counters;
        GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
        std::printf("body %lld bytes: facility %.3f s, peak working set %.1f MiB (file %lld bytes)\n", bytes,
                    seconds, static_cast<double>(counters.PeakWorkingSetSize) / (1024.0 * 1024.0),
                    FileSize(folder + "\\facility.bin"));
    }
    RemoveFolder(folder);
    return 0;
}
