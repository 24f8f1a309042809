#include "app/download_entries.h"

#include <new>

#include "app/download_row.h"
#include "app/framework/runtime.h"
#include "app/framework/window.h"
#include "app/globals.h"
#include "resources/main_form.h"

namespace {

// An entry's private copy of a text; no memory for it is the framework's
// fatal error, as for any allocation of the runtime.
std::string CopyText(const std::string& text) {
    try {
        return std::string(text);
    } catch (const std::bad_alloc&) {
        RaiseAllocationFailure(text.size() + 1);
    }
}

}  // namespace

int AddEntry(const std::string& name, const std::string& folder) {
    // The entry comes first: once the row exists the list asks to draw it.
    DownloadEntry entry;
    entry.name = CopyText(name);
    entry.folder = CopyText(folder);
    downloadEntryList->Append(std::move(entry));
    return ListBoxAddItem(列表框, "", 0);
}

void ProgressCallback(int32_t taskNumber, int64_t totalBytes, int32_t percent, int64_t elapsedMs) {
    progressHandover->Post({taskNumber, totalBytes, percent, elapsedMs});
}

int32_t SizeInKb(int64_t totalBytes) {
    auto kb = static_cast<int64_t>(static_cast<double>(totalBytes) / 1024.0);
    return static_cast<int32_t>(static_cast<uint32_t>(kb));
}

int32_t LowElapsedMs(int64_t elapsedMs) { return static_cast<int32_t>(static_cast<uint32_t>(elapsedMs)); }

void ApplyProgressReport(const ProgressReport& report) {
    const DownloadEntry& entry = downloadEntryList->At(report.taskNumber);
    UpdateEntry(report.taskNumber - 1, entry.name, entry.folder, report.percent, SizeInKb(report.totalBytes),
                LowElapsedMs(report.elapsedMs));
}

int EntryOfRow(int row) { return listRowOffset + row + 1; }

int RowOfEntry(int index) {
    int row = index - listRowOffset;
    return row >= 0 && row < ListBoxGetCount(列表框) ? row : -1;
}

void UpdateEntry(int index, const std::string& name, const std::string& folder, int32_t percent, int32_t sizeKb,
                 int32_t elapsedMs) {
    if (index < 0) RaiseRuntimeError(kErrorIndexBelowOne);
    if (index + 1 > downloadEntryList->Count()) return;
    DownloadEntry& entry = downloadEntryList->At(index + 1);
    // Copies first: name and folder may be the entry's own texts.
    std::string newName = CopyText(name), newFolder = CopyText(folder);
    if (!newName.empty()) entry.name = std::move(newName);
    if (!newFolder.empty()) entry.folder = std::move(newFolder);
    entry.percent = percent;
    entry.sizeKb = sizeKb;
    entry.elapsedMs = elapsedMs;

    int row = RowOfEntry(index);
    if (row < 0) return;  // its row was cleared away
    bool selected = ReadControlProperty(列表框, kPropertySelection).number == row;
    DrawDownloadRow(GetControlHandle(列表框), row, selected);
}
