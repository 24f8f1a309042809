#include "download/start_thread.h"

bool StartThread(LPTHREAD_START_ROUTINE routine, LPVOID argument) {
    HANDLE thread =
        CreateThread(nullptr, kThreadStackReservation, routine, argument, STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
    if (thread == nullptr) return false;
    CloseHandle(thread);
    return true;
}
