#include "app/window_subclass.h"

void WindowSubclass::Finalize() { CallDestroy(this); }

std::unique_ptr<WindowSubclass> WindowSubclass::CopyFrom() const {
    auto copy = std::make_unique<WindowSubclass>();
    copy->prevProc_ = prevProc_;
    copy->hwnd_ = hwnd_;
    return copy;
}

intptr_t WindowSubclass::Destroy() {
    if (hwnd_ == nullptr) return 0;
    LONG_PTR takenOut = SetWindowLongPtrA(hwnd_, GWLP_WNDPROC, static_cast<LONG_PTR>(prevProc_));
    hwnd_ = nullptr;
    return takenOut;
}

uintptr_t WindowSubclass::Install(HWND window, WNDPROC procedure) {
    hwnd_ = window;
    prevProc_ = static_cast<uintptr_t>(SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure)));
    return prevProc_;
}

LRESULT WindowSubclass::CallPrevious(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return CallWindowProcA(reinterpret_cast<WNDPROC>(prevProc_), window, message, wParam, lParam);
}
