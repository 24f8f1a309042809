#pragma once
// The monitor threads that report a transfer's progress. Every 10 ms a
// monitor reads the block's done count and, when it has grown, calls the
// progress routine; when it finds kTransferEndMarker it makes one final
// report and stops; when the transfer thread has ended without the marker it
// stops without one. It deletes the block when it stops.

#include <cstdint>
#include <memory>

#include "download/progress_block.h"

// Starts the ProgressMonitor of a download on a thread of its own; the
// monitor then owns the block. Returns the block, which the transfer thread
// writes until it stores the marker, or null when no thread could be started
// (the block is then deleted and the transfer goes on without reports).
ProgressBlock* StartProgressMonitor(std::unique_ptr<ProgressBlock> block);

// The same for the SendProgressMonitor of a send.
SendProgressBlock* StartSendProgressMonitor(std::unique_ptr<SendProgressBlock> block);

// The system time in 100-nanosecond units: the clock transfers measure their
// elapsed time with.
int64_t CurrentFileTime();
