#include "app/progress_handover.h"

#include <algorithm>
#include <chrono>

#include "download/fatal_box.h"

namespace {

constexpr UINT kWakeMessage = WM_APP + 1;
constexpr UINT_PTR kGoOnTimer = 1;
constexpr UINT_PTR kRetryTimer = 2;
constexpr UINT kRetryPeriodMs = 100;
constexpr auto kSlice = std::chrono::milliseconds(15);
const char kWakeClass[] = "NovelProgressHandover";

}  // namespace

ProgressHandover::ProgressHandover(ApplyRoutine apply, WakeCalls calls) : apply_(apply), calls_(calls) {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = WakeProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = kWakeClass;
    RegisterClassA(&windowClass);  // fails harmlessly when already registered
    wakeWindow_ = CreateWindowExA(0, kWakeClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
    SetWindowLongPtrA(wakeWindow_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    // A timer message is made when it is due and needs no room in the queue,
    // so the retry comes even when nothing else can be posted.
    retryArmed_ = calls_.setTimer(wakeWindow_, kRetryTimer, kRetryPeriodMs, nullptr) != 0;
}

ProgressHandover::~ProgressHandover() {
    if (wakeWindow_ != nullptr) DestroyWindow(wakeWindow_);
}

void ProgressHandover::Post(const ProgressReport& report) {
    bool wake = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto [slot, added] = waiting_.try_emplace(report.taskNumber, report);
        if (added) {
            order_.push_back(report.taskNumber);
        } else {
            slot->second = report;  // the older report was never applied: drop it
        }
        mostWaiting_ = std::max(mostWaiting_, waiting_.size());
        wake = !wakePosted_;
        wakePosted_ = true;
    }
    if (wake && !calls_.post(wakeWindow_, kWakeMessage, 0, 0)) {
        // The queue refused it: the next report or the retry timer tries again.
        std::lock_guard<std::mutex> lock(mutex_);
        wakePosted_ = false;
    }
}

size_t ProgressHandover::MostWaiting() {
    std::lock_guard<std::mutex> lock(mutex_);
    return mostWaiting_;
}

void ProgressHandover::ApplyWaiting() {
    KillTimer(wakeWindow_, kGoOnTimer);
    if (!retryArmed_) retryArmed_ = calls_.setTimer(wakeWindow_, kRetryTimer, kRetryPeriodMs, nullptr) != 0;
    auto end = std::chrono::steady_clock::now() + kSlice;
    for (;;) {
        ProgressReport report;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (order_.empty()) {
                wakePosted_ = false;
                return;
            }
            if (std::chrono::steady_clock::now() >= end) {
                // Still marked as woken: new reports post nothing until the
                // go-on timer has brought the rest. With neither that timer
                // nor a wake message to be had, the retry timer brings it.
                if (calls_.setTimer(wakeWindow_, kGoOnTimer, USER_TIMER_MINIMUM, nullptr) == 0 &&
                    !calls_.post(wakeWindow_, kWakeMessage, 0, 0))
                    wakePosted_ = false;
                return;
            }
            auto slot = waiting_.find(order_.front());
            report = slot->second;
            waiting_.erase(slot);
            order_.pop_front();
        }
        // Applied without the lock: applying draws rows, which sends messages.
        apply_(report);
    }
}

void ProgressHandover::ApplyStranded() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // A wake on its way applies them itself.
        if (wakePosted_ || order_.empty()) return;
        wakePosted_ = true;
    }
    ApplyWaiting();
}

LRESULT CALLBACK ProgressHandover::WakeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* handover = reinterpret_cast<ProgressHandover*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    // Once a fatal error is under way no report is applied.
    if (handover == nullptr || FatalErrorUnderWay()) return DefWindowProcA(window, message, wParam, lParam);
    if (message == kWakeMessage || (message == WM_TIMER && wParam == kGoOnTimer)) {
        handover->ApplyWaiting();
        return 0;
    }
    if (message == WM_TIMER && wParam == kRetryTimer) {
        handover->ApplyStranded();
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}
