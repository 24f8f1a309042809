#include "app/download_entry_list.h"

#include <algorithm>
#include <new>

#include "app/framework/runtime.h"

DownloadEntry& DownloadEntryList::At(int n) {
    if (n < 1) RaiseRuntimeError(kErrorIndexBelowOne);
    if (n > Count()) RaiseRuntimeError(kErrorIndexAboveRange);
    return entries_[static_cast<size_t>(n - 1)];
}

void DownloadEntryList::Append(DownloadEntry entry) {
    // The list grows here, where the bytes asked for are known; the append
    // itself then only moves the entry in.
    if (entries_.size() == entries_.capacity()) {
        size_t slots = std::max<size_t>(1, entries_.capacity() * 2);
        try {
            entries_.reserve(slots);
        } catch (const std::bad_alloc&) {
            RaiseAllocationFailure(slots * sizeof(DownloadEntry));
        }
    }
    entries_.push_back(std::move(entry));
}
