#include "app/progress_handover.h"

#include <algorithm>
#include <chrono>

namespace {

constexpr UINT kWakeMessage = WM_APP + 1;
constexpr UINT_PTR kGoOnTimer = 1;
constexpr auto kSlice = std::chrono::milliseconds(15);
const char kWakeClass[] = "NovelProgressHandover";

}  // namespace

ProgressHandover::ProgressHandover(ApplyRoutine apply) : apply_(apply) {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = WakeProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = kWakeClass;
    RegisterClassA(&windowClass);  // fails harmlessly when already registered
    wakeWindow_ = CreateWindowExA(0, kWakeClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
    SetWindowLongPtrA(wakeWindow_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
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
    if (wake && !PostMessageA(wakeWindow_, kWakeMessage, 0, 0)) {
        // The queue refused it; the next report tries again.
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
                // timer has brought the rest.
                if (!SetTimer(wakeWindow_, kGoOnTimer, USER_TIMER_MINIMUM, nullptr))
                    PostMessageA(wakeWindow_, kWakeMessage, 0, 0);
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

LRESULT CALLBACK ProgressHandover::WakeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kWakeMessage || (message == WM_TIMER && wParam == kGoOnTimer)) {
        auto* handover = reinterpret_cast<ProgressHandover*>(GetWindowLongPtrA(window, GWLP_USERDATA));
        if (handover != nullptr) handover->ApplyWaiting();
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}
