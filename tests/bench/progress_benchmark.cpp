// Many downloads at once against slow bodies, with the real main window:
// how long the window thread takes to answer a message sent to it, how many
// progress hand-overs wait at most, how many downloads ran at once and the
// address space then, and whether every entry ends with its download's final
// values. A download whose threads could not start never reports: it counts
// as lost once nothing has changed for half a minute.
//   progress_benchmark <server base address> <downloads> <body bytes>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "app/download_entries.h"
#include "app/framework/runtime.h"
#include "app/framework/shell.h"
#include "app/framework/window.h"
#include "app/globals.h"
#include "download/download.h"
#include "resources/main_form.h"

namespace {

using Clock = std::chrono::steady_clock;

std::atomic<bool> measuring{true};
std::atomic<long long> worstDelayUs{0};
std::atomic<long long> probes{0};

// Sends the window a message every 10 ms from another thread and keeps the
// longest time it took to be answered.
void MeasureWindowDelay(HWND window) {
    while (measuring) {
        auto start = Clock::now();
        DWORD_PTR result = 0;
        SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, 60000, &result);
        long long us = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count();
        long long worst = worstDelayUs;
        while (us > worst && !worstDelayUs.compare_exchange_weak(worst, us)) {}
        ++probes;
        Sleep(10);
    }
}

// Reports received per task number, counted as the download facility makes
// them: an entry's size cannot tell, as it stays 0 KB for bodies under
// 1024 bytes.
std::vector<std::atomic<int>> reportsReceived;

// The window's own progress routine, counting each report on the way.
void CountReport(int32_t taskNumber, int64_t totalBytes, int32_t percent, int64_t elapsedMs) {
    ++reportsReceived[static_cast<size_t>(taskNumber)];
    ProgressCallback(taskNumber, totalBytes, percent, elapsedMs);
}

struct EntryCounts {
    int reported = 0;  // downloads that made at least one report
    int final = 0;     // entries at 100 %
    long long percentSum = 0;
};

EntryCounts CountEntries(int count) {
    EntryCounts counts;
    for (int n = 1; n <= count; ++n) {
        const DownloadEntry& entry = downloadEntryList->At(n);
        if (reportsReceived[static_cast<size_t>(n)] > 0) ++counts.reported;
        if (entry.percent == 100) ++counts.final;
        counts.percentSum += entry.percent;
    }
    return counts;
}

// Bytes of this process's address space that are reserved or committed.
unsigned long long AddressSpaceInUse() {
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    unsigned long long used = 0;
    auto address = static_cast<const char*>(info.lpMinimumApplicationAddress);
    MEMORY_BASIC_INFORMATION region;
    while (address < info.lpMaximumApplicationAddress && VirtualQuery(address, &region, sizeof region)) {
        if (region.State != MEM_FREE) used += region.RegionSize;
        address = static_cast<const char*>(region.BaseAddress) + region.RegionSize;
    }
    return used;
}

unsigned long long AddressSpaceSize() {
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    return reinterpret_cast<uintptr_t>(info.lpMaximumApplicationAddress) + 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: progress_benchmark <server> <downloads> <body bytes>\n");
        return 2;
    }
    std::string server = argv[1];
    int downloads = std::atoi(argv[2]);
    long long bodyBytes = std::atoll(argv[3]);

    InitRuntime();
    InitGlobals();
    if (!LoadWindow(kMainForm, nullptr, false)) return 1;
    std::string folder = GetSpecialFolder(kDesktopFolder) + "benchmark\\";
    MakeDirectory(folder);
    // Task numbers run from 1 to downloads: this program starts no others.
    reportsReceived = std::vector<std::atomic<int>>(static_cast<size_t>(downloads) + 1);

    std::thread probe(MeasureWindowDelay, GetControlHandle(kMainWindow));
    unsigned long long addressAtStart = AddressSpaceInUse();
    auto start = Clock::now();
    auto deadline = start + std::chrono::minutes(10);
    auto lastChange = start;
    auto lastSample = start - std::chrono::seconds(1);
    auto lastLine = start;
    EntryCounts counts;
    int mostRunning = 0;
    unsigned long long addressAtMost = 0;
    MSG msg;
    // Downloads start from the window thread as the triggers start them,
    // with the window's messages handled between two starts.
    int started = 0;
    while (Clock::now() < deadline) {
        EntryCounts now = CountEntries(started);
        if (now.reported != counts.reported || now.final != counts.final || now.percentSum != counts.percentSum)
            lastChange = Clock::now();
        counts = now;
        int running = counts.reported - counts.final;
        // The address space is walked at most twice a second while the
        // number of running downloads is at its highest so far.
        mostRunning = std::max(mostRunning, running);
        if (running > 0 && running == mostRunning && Clock::now() - lastSample > std::chrono::milliseconds(500)) {
            addressAtMost = AddressSpaceInUse();
            lastSample = Clock::now();
        }
        // A line every few seconds, so that a run that ends the process
        // (address space exhausted) still shows how far it came.
        if (Clock::now() - lastLine > std::chrono::seconds(5)) {
            lastLine = Clock::now();
            std::printf("  after %3.0f s: %d started, %d running, %d final, %.0f MiB address space in use\n",
                        std::chrono::duration<double>(lastLine - start).count(), started, running, counts.final,
                        AddressSpaceInUse() / 1048576.0);
            std::fflush(stdout);
        }
        if (started == downloads &&
            (counts.final == downloads || Clock::now() - lastChange > std::chrono::seconds(30)))
            break;
        if (started < downloads) {
            ++started;
            AddEntry("Veltrin_" + std::to_string(started) + ".rar", "benchmark");
            StartDownload(server + "/file/" + std::to_string(started) + "_1.rar", folder,
                          std::to_string(started) + ".rar", CountReport);
        } else {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        }
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    }
    auto end = counts.final == downloads ? Clock::now() : lastChange;
    double seconds = std::chrono::duration<double>(end - start).count();
    measuring = false;
    probe.join();

    int finals = 0;
    for (int n = 1; n <= downloads; ++n) {
        const DownloadEntry& entry = downloadEntryList->At(n);
        if (entry.percent == 100 && entry.sizeKb == static_cast<int32_t>(bodyBytes / 1024)) ++finals;
    }
    std::printf("downloads:                  %d of %lld bytes each\n", downloads, bodyBytes);
    std::printf("time to the last final:     %.1f s\n", seconds);
    std::printf("window thread, worst delay: %.1f ms (over %lld probes)\n", worstDelayUs / 1000.0,
                static_cast<long long>(probes));
    std::printf("hand-overs waiting, most:   %zu (running tasks: %d)\n", progressHandover->MostWaiting(), downloads);
    std::printf("rows with final values:     %d of %d\n", finals, downloads);
    std::printf("running at once, most:      %d\n", mostRunning);
    std::printf("address space then:         %.0f MiB in use of %.0f MiB (%.0f MiB at the start)\n",
                addressAtMost / 1048576.0, AddressSpaceSize() / 1048576.0, addressAtStart / 1048576.0);
    std::printf("lost (never a report):      %d\n", downloads - counts.reported);
    std::fflush(stdout);
    // Downloads are done; end without waiting for their threads.
    ExitProcess(finals == downloads ? 0 : 1);
}
