#pragma once
// What a transfer thread shares with the monitor thread that reports its
// progress. The transfer thread fills the fixed fields before it starts the
// monitor, then only stores counts; the monitor polls them, makes every call
// of the progress routine and deletes the block when it stops. done and
// elapsed are atomic so that no reader ever sees half of an old value.

#include <atomic>
#include <cstdint>

// The value of done once the transfer has ended; no count of bytes takes it.
constexpr int64_t kTransferEndMarker = -768;

// A progress routine of a transfer: the caller's routine value, then the
// total, done and elapsed values (bytes, bytes, milliseconds). The addresses
// are valid only during the call.
using TransferProgressRoutine = void (*)(int32_t routineValue, const std::atomic<int64_t>* total,
                                         const std::atomic<int64_t>* done,
                                         const std::atomic<int64_t>* elapsed);

// TotalType is int64_t for a download (the announced length) and int32_t for
// a send (the body's length).
template <typename TotalType>
struct TransferProgressBlock {
    TransferProgressRoutine progressRoutine = nullptr;
    int32_t routineValue = 0;
    TotalType total = 0;
    // Bytes transferred so far; kTransferEndMarker after the last one.
    std::atomic<int64_t> done{0};
    std::atomic<int64_t> elapsed{0};
    // The bytes really transferred, stored just before the marker, so that
    // the final report of a transfer that ended short can tell them.
    std::atomic<int64_t> doneAtEnd{0};
    uint32_t transferThreadId = 0;
};

// Shared by HttpClient::DownloadToFile and its ProgressMonitor.
using ProgressBlock = TransferProgressBlock<int64_t>;
// Shared by HttpClient::Send and its SendProgressMonitor.
using SendProgressBlock = TransferProgressBlock<int32_t>;
