#include "app/progress_handover.h"

#include <algorithm>

namespace {

constexpr UINT kWakeMessage = WM_APP + 1;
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
    std::unordered_map<int32_t, ProgressReport> reports;
    std::vector<int32_t> order;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        reports.swap(waiting_);
        order.swap(order_);
        wakePosted_ = false;
    }
    // Applied without the lock: applying draws rows, which sends messages.
    for (int32_t task : order) apply_(reports[task]);
}

LRESULT CALLBACK ProgressHandover::WakeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kWakeMessage) {
        auto* handover = reinterpret_cast<ProgressHandover*>(GetWindowLongPtrA(window, GWLP_USERDATA));
        if (handover != nullptr) handover->ApplyWaiting();
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}
