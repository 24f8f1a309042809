#include "download/progress_monitor.h"

#include <windows.h>

#include "download/fatal_error.h"
#include "download/start_thread.h"

namespace {

constexpr DWORD kPollIntervalMs = 10;
constexpr int64_t kFinalElapsedExtraMs = 50;

// Which elapsed value the final report builds on: a download takes the one
// read right after the last progress report returned, a send the one read
// right before that report was made.
enum class FinalElapsed { kReadAfterReport, kReadBeforeReport };

bool ThreadHasEnded(HANDLE thread) { return thread != nullptr && WaitForSingleObject(thread, 0) == WAIT_OBJECT_0; }

template <typename Block>
void MonitorTransfer(Block* block, FinalElapsed rule) {
    std::unique_ptr<Block> owned(block);
    const TransferProgressRoutine routine = block->progressRoutine;
    const int32_t routineValue = block->routineValue;
    const std::atomic<int64_t> total{static_cast<int64_t>(block->total)};
    HANDLE transferThread = OpenThread(SYNCHRONIZE, FALSE, block->transferThreadId);

    std::atomic<int64_t> lastElapsedPlusExtra{0};
    int64_t current = 0;
    for (;;) {
        int64_t previous = current;
        current = block->done.load();
        if (current > 0 && current > previous) {
            // The routine gets this poll's count, never a marker stored
            // while it runs.
            const std::atomic<int64_t> done{current};
            int64_t elapsedBefore = block->elapsed.load();
            routine(routineValue, &total, &done, &block->elapsed);
            int64_t elapsed = rule == FinalElapsed::kReadAfterReport ? block->elapsed.load() : elapsedBefore;
            lastElapsedPlusExtra = elapsed + kFinalElapsedExtraMs;
            Sleep(kPollIntervalMs);
            continue;
        }
        // The transfer may store the marker and end between the read above
        // and the look at its thread, so done is read once more then.
        bool ended = current == kTransferEndMarker;
        if (!ended && ThreadHasEnded(transferThread)) {
            if (block->done.load() != kTransferEndMarker) break;
            ended = true;
        }
        if (ended) {
            // A transfer that reached its length reports done = total; one
            // that ended short reports the bytes it really moved.
            int64_t doneAtEnd = block->doneAtEnd.load();
            const std::atomic<int64_t> finalDone{doneAtEnd >= total.load() ? total.load() : doneAtEnd};
            routine(routineValue, &total, &finalDone, &lastElapsedPlusExtra);
            break;
        }
        Sleep(kPollIntervalMs);
    }
    if (transferThread != nullptr) CloseHandle(transferThread);
}

DWORD WINAPI ProgressMonitor(LPVOID block) {
    try {
        if (block != nullptr) MonitorTransfer(static_cast<ProgressBlock*>(block), FinalElapsed::kReadAfterReport);
    } catch (...) {
        FatalErrorFromException();
    }
    return 0;
}

DWORD WINAPI SendProgressMonitor(LPVOID block) {
    try {
        if (block != nullptr) {
            MonitorTransfer(static_cast<SendProgressBlock*>(block), FinalElapsed::kReadBeforeReport);
        }
    } catch (...) {
        FatalErrorFromException();
    }
    return 0;
}

template <typename Block>
Block* StartMonitor(std::unique_ptr<Block> block, LPTHREAD_START_ROUTINE monitor) {
    if (!StartThread(monitor, block.get())) return nullptr;
    return block.release();
}

}  // namespace

int64_t CurrentFileTime() {
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    return static_cast<int64_t>((static_cast<uint64_t>(now.dwHighDateTime) << 32) | now.dwLowDateTime);
}

ProgressBlock* StartProgressMonitor(std::unique_ptr<ProgressBlock> block) {
    return StartMonitor(std::move(block), ProgressMonitor);
}

SendProgressBlock* StartSendProgressMonitor(std::unique_ptr<SendProgressBlock> block) {
    return StartMonitor(std::move(block), SendProgressMonitor);
}
