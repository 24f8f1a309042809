#pragma once
// Entries and their rows: adding one with its row, and storing the progress
// reports of the download facility into them.
#include <cstdint>
#include <string>

#include "app/progress_handover.h"

// Appends an entry and an empty row; the row's index, or -1 when the list
// box refused it.
int AddEntry(const std::string& name, const std::string& folder);

// Called by the download facility on its monitor threads: hands the report
// to the window thread and returns, possibly before it is applied.
void ProgressCallback(int32_t taskNumber, int64_t totalBytes, int32_t percent, int64_t elapsedMs);

// Window thread: stores a report in entry taskNumber and redraws its row.
void ApplyProgressReport(const ProgressReport& report);

// Window thread: stores values in entry index + 1 and redraws its row. An
// empty name or folder leaves the entry's text as it is.
void UpdateEntry(int index, const std::string& name, const std::string& folder, int32_t percent, int32_t sizeKb,
                 int32_t elapsedMs);

// After the list was emptied, new rows show the entries added since: row i
// shows entry listRowOffset + i + 1.
// The row that shows entry index + 1, or -1 when its row was cleared away.
int RowOfEntry(int index);
// The 1-based number of the entry that row shows.
int EntryOfRow(int row);

// Pure arithmetic of a report.
int32_t SizeInKb(int64_t totalBytes);
int32_t LowElapsedMs(int64_t elapsedMs);
