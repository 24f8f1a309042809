#include "app/download_entry_list.h"

#include "app/framework/runtime.h"

DownloadEntry& DownloadEntryList::At(int n) {
    if (n < 1) RaiseRuntimeError(kErrorIndexBelowOne);
    if (n > Count()) RaiseRuntimeError(kErrorIndexAboveRange);
    return entries_[static_cast<size_t>(n - 1)];
}
