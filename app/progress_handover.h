#pragma once
// Hands progress reports from download threads to the window thread.
//
// Each report would redraw its row, and with many downloads the window
// thread cannot keep up with one posted message per report: the queue would
// grow without bound and Windows drops posted messages past its limit, so a
// final report could be lost. Instead at most one report per task waits
// here, the newest replacing an older one not yet taken, and at most one
// wake-up message is in the window thread's queue at a time. The reports of
// a task are applied in the order they were made, and the last report of
// every task is always applied. Applying stops after a short time slice and
// goes on at a low-priority timer, so that input, painting and the window's
// own timers are served in between. A wake-up that cannot be posted or set
// (a full queue, no timer to be had) is made up by a slow retry timer that
// runs as long as the hand-over lives, so no waiting report is stranded.
#include <windows.h>

#include <cstdint>
#include <deque>
#include <mutex>
#include <unordered_map>

struct ProgressReport {
    int32_t taskNumber;
    int64_t totalBytes;
    int32_t percent;
    int64_t elapsedMs;
};

// The two calls that wake the window thread; tests make them fail.
struct WakeCalls {
    BOOL(WINAPI* post)(HWND, UINT, WPARAM, LPARAM) = PostMessageA;
    UINT_PTR(WINAPI* setTimer)(HWND, UINT_PTR, UINT, TIMERPROC) = SetTimer;
};

class ProgressHandover {
public:
    using ApplyRoutine = void (*)(const ProgressReport& report);

    // Make it on the thread that applies the reports (the window thread).
    explicit ProgressHandover(ApplyRoutine apply, WakeCalls calls = {});
    ~ProgressHandover();
    ProgressHandover(const ProgressHandover&) = delete;
    ProgressHandover& operator=(const ProgressHandover&) = delete;

    // Any thread.
    void Post(const ProgressReport& report);
    // The most reports that were ever waiting at once.
    size_t MostWaiting();

    // Window thread: applies waiting reports in hand-over order, for at
    // most one time slice; the rest follow at the next timer message.
    void ApplyWaiting();

private:
    static LRESULT CALLBACK WakeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // Window thread, at the retry timer: applies reports whose wake-up failed.
    void ApplyStranded();

    ApplyRoutine apply_;
    WakeCalls calls_;
    HWND wakeWindow_ = nullptr;
    bool retryArmed_ = false;  // window thread only
    std::mutex mutex_;
    std::unordered_map<int32_t, ProgressReport> waiting_;  // the newest per task
    std::deque<int32_t> order_;                            // tasks as first handed over
    bool wakePosted_ = false;  // a wake message or the go-on timer will come
    size_t mostWaiting_ = 0;
};
