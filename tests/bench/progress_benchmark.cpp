// Many downloads at once against slow bodies, with the real main window:
// how long the window thread takes to answer a message sent to it, how many
// progress hand-overs wait at most, and whether every entry ends with its
// download's final values.
//   progress_benchmark <server base address> <downloads> <body bytes>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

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

bool AllFinal(int count) {
    for (int n = 1; n <= count; ++n)
        if (downloadEntryList->At(n).percent < 100) return false;
    return true;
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

    std::thread probe(MeasureWindowDelay, GetControlHandle(kMainWindow));
    auto start = Clock::now();
    auto deadline = start + std::chrono::minutes(5);
    MSG msg;
    // Downloads start from the window thread as the triggers start them,
    // with the window's messages handled between two starts.
    int started = 0;
    while ((started < downloads || !AllFinal(downloads)) && Clock::now() < deadline) {
        if (started < downloads) {
            ++started;
            AddEntry("Veltrin_" + std::to_string(started) + ".rar", "benchmark");
            StartDownload(server + "/file/" + std::to_string(started) + "_1.rar", folder,
                          std::to_string(started) + ".rar", ProgressCallback);
        } else {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        }
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    }
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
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
    std::fflush(stdout);
    // Downloads are done; end without waiting for their threads.
    ExitProcess(finals == downloads ? 0 : 1);
}
