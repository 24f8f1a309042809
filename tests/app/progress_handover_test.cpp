// Reports from many threads at once reach the window thread in order, the
// newest winning, and every task's last report arrives.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <thread>
#include <vector>

#include "app/download_entries.h"
#include "app/download_triggers.h"
#include "app/framework/runtime.h"
#include "app/framework/window.h"
#include "app/globals.h"
#include "app/progress_handover.h"
#include "resources/main_form.h"
#include "tests/app/message_pump.h"

namespace {

constexpr int kTasks = 40;
constexpr int kReportsPerTask = 200;

std::map<int32_t, std::vector<ProgressReport>> applied;  // window thread only

// Wake-up calls that fail while told to, as when the window thread's queue
// is full (Windows refuses posts past 10000 waiting messages; Wine has no
// such limit) or no timer can be had.
std::atomic<bool> postsFail{false};
std::atomic<bool> timersFail{false};
int timersRefused = 0;  // window thread only
bool wakesFailOnceApplying = false;

BOOL WINAPI FailablePost(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return !postsFail && PostMessageA(window, message, wParam, lParam);
}

UINT_PTR WINAPI FailableSetTimer(HWND window, UINT_PTR id, UINT milliseconds, TIMERPROC routine) {
    if (!timersFail) return SetTimer(window, id, milliseconds, routine);
    ++timersRefused;
    return 0;
}

void Record(const ProgressReport& report) {
    if (wakesFailOnceApplying) postsFail = timersFail = true;
    applied[report.taskNumber].push_back(report);
    Sleep(1);  // applying takes time, so reports pile up meanwhile
}

// Every task reports from a thread of its own, its elapsed value counting
// up; true when each task's last report was applied.
bool HandOverFromThreads(ProgressHandover& handover) {
    std::vector<std::thread> threads;
    for (int task = 1; task <= kTasks; ++task) {
        threads.emplace_back([&handover, task] {
            for (int i = 1; i <= kReportsPerTask; ++i) {
                handover.Post({task, 1000, i * 100 / kReportsPerTask, i});
                if (i % 16 == 0) std::this_thread::yield();
            }
        });
    }
    bool allFinal = PumpUntil(
        [] {
            if (static_cast<int>(applied.size()) < kTasks) return false;
            for (auto& [task, reports] : applied)
                if (reports.back().elapsedMs != kReportsPerTask) return false;
            return true;
        },
        30000);
    for (auto& thread : threads) thread.join();
    // Nothing more may arrive after the last report was applied.
    Pump(100);
    return allFinal;
}

// Each task's reports were applied in the order made, ending with its last.
void ExpectInOrderEndingWithTheLast(const char* label) {
    for (auto& [task, reports] : applied) {
        for (size_t i = 1; i < reports.size(); ++i)
            ASSERT_LT(reports[i - 1].elapsedMs, reports[i].elapsedMs) << label << ", task " << task;
        EXPECT_EQ(kReportsPerTask, reports.back().elapsedMs) << label << ", task " << task;
        EXPECT_EQ(100, reports.back().percent) << label << ", task " << task;
    }
}

TEST(ProgressHandover, KeepsOrderDropsSupersededAndDeliversTheLast) {
    applied.clear();
    ProgressHandover handover(Record);
    ASSERT_TRUE(HandOverFromThreads(handover));
    ExpectInOrderEndingWithTheLast("");
    size_t total = 0;
    for (auto& [task, reports] : applied) total += reports.size();
    EXPECT_LE(handover.MostWaiting(), static_cast<size_t>(kTasks));
    // Applying is far slower than reporting: most reports were superseded.
    EXPECT_LT(total, static_cast<size_t>(kTasks * kReportsPerTask) / 2);
}

TEST(ProgressHandover, FailedWakeUpsStrandNoReport) {
    struct Case {
        const char* name;
        bool postsFailFromTheStart;  // no report's wake-up gets through
        bool allFailOnceApplying;    // nor the go-on after a time slice
    };
    const Case cases[] = {
        {"posts fail", true, false},
        {"posts and timers fail once applying began", false, true},
    };
    for (const auto& c : cases) {
        applied.clear();
        postsFail = timersFail = false;
        timersRefused = 0;
        wakesFailOnceApplying = c.allFailOnceApplying;
        {
            ProgressHandover handover(Record, {FailablePost, FailableSetTimer});
            postsFail = c.postsFailFromTheStart;
            EXPECT_TRUE(HandOverFromThreads(handover)) << c.name;
            // A time slice ended while nothing could wake the thread.
            if (c.allFailOnceApplying) {
                EXPECT_GT(timersRefused, 0) << c.name;
            }
        }
        wakesFailOnceApplying = false;
        postsFail = timersFail = false;
        EXPECT_EQ(static_cast<size_t>(kTasks), applied.size()) << c.name;
        ExpectInOrderEndingWithTheLast(c.name);
    }
}

TEST(ProgressHandover, ReportsLandInTheirEntriesWhileEntriesAreAdded) {
    InitRuntime();
    InitGlobals();
    ASSERT_TRUE(LoadWindow(kMainForm, nullptr, false));
    std::vector<std::thread> threads;
    for (int task = 1; task <= kTasks; ++task) {
        // As the triggers do: the entry first, then the download that reports.
        AddEntry("Veltrin_" + std::to_string(task) + ".rar", "folder");
        threads.emplace_back([task] {
            for (int i = 1; i <= kReportsPerTask; ++i)
                ProgressCallback(task, int64_t{1024} * task, i * 100 / kReportsPerTask, (int64_t{1} << 32) + i);
        });
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    }
    bool done = PumpUntil(
        [] {
            for (int task = 1; task <= kTasks; ++task)
                if (downloadEntryList->At(task).elapsedMs != kReportsPerTask) return false;
            return true;
        },
        30000);
    for (auto& thread : threads) thread.join();
    ASSERT_TRUE(done);
    for (int task = 1; task <= kTasks; ++task) {
        const DownloadEntry& entry = downloadEntryList->At(task);
        EXPECT_EQ("Veltrin_" + std::to_string(task) + ".rar", entry.name);
        EXPECT_EQ(100, entry.percent);
        EXPECT_EQ(task, entry.sizeKb);
    }
    ReleaseGlobals();
    UnloadWindow();
}

TEST(ProgressHandover, RowsAfterAClearShowTheirOwnEntries) {
    InitRuntime();
    InitGlobals();
    ASSERT_TRUE(LoadWindow(kMainForm, nullptr, false));
    AddEntry("Veltrin_1.rar", "folder");
    AddEntry("Veltrin_2.rar", "folder");
    OnClearListClick();
    EXPECT_EQ(0, ListBoxGetCount(列表框));
    EXPECT_EQ(0, AddEntry("Veltrin_3.rar", "folder"));
    EXPECT_EQ(3, EntryOfRow(0));
    EXPECT_EQ(0, RowOfEntry(2));   // entry 3 (task 3) is row 0
    EXPECT_EQ(-1, RowOfEntry(0));  // entry 1's row is gone
    EXPECT_EQ(-1, RowOfEntry(1));
    // A report for a cleared row stores its values and draws nothing; one
    // for the new row lands in entry 3.
    ApplyProgressReport({1, 2048, 100, 5000});
    ApplyProgressReport({3, 4096, 50, 1000});
    EXPECT_EQ(100, downloadEntryList->At(1).percent);
    EXPECT_EQ(2, downloadEntryList->At(1).sizeKb);
    EXPECT_EQ(50, downloadEntryList->At(3).percent);
    EXPECT_EQ(4, downloadEntryList->At(3).sizeKb);
    ReleaseGlobals();
    UnloadWindow();
}

struct SizeCase {
    int64_t bytes;
    int32_t kb;
};

TEST(ProgressArithmetic, SizeAndElapsed) {
    const SizeCase sizes[] = {{1048576, 1024}, {1023, 0}, {1536, 1}, {0, 0}, {-2048, -2},
                              {int64_t{1} << 42, 0} /* 2^32 KB: low 32 bits */, {(int64_t{1} << 41) + 1024, static_cast<int32_t>(0x80000001u)}};
    for (const auto& c : sizes) EXPECT_EQ(c.kb, SizeInKb(c.bytes)) << c.bytes;
    EXPECT_EQ(5, LowElapsedMs((int64_t{1} << 32) + 5));
    EXPECT_EQ(-1, LowElapsedMs(0xFFFFFFFFll));
    EXPECT_EQ(1234, LowElapsedMs(1234));
}

}  // namespace
