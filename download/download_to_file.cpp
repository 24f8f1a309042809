// HttpClient::DownloadToFile: the response body goes into a file in reads
// of at most 5120 bytes, while a ProgressMonitor thread reports how far the
// transfer has come.

#include <shlwapi.h>

#include <array>

#include "download/byte_text.h"
#include "download/http_client.h"
#include "download/progress_math.h"
#include "download/progress_monitor.h"

namespace {

constexpr DWORD kFileReadSize = 5120;

bool IsDirectory(const std::string& folder) {
    std::wstring path = Cp936ToUtf16(folder);
    return PathIsDirectoryW(path.c_str()) == FILE_ATTRIBUTE_DIRECTORY;
}

}  // namespace

bool HttpClient::DownloadToFile(std::string& folder, const std::string& fileName, TransferProgressRoutine progress,
                                int32_t routineValue) {
    if (!IsDirectory(folder)) return false;
    if (!EndsWithCharacter(folder, '\\')) folder += '\\';

    // A length that holds no whole byte (0.5 as well as 0, -5 or none)
    // counts as no length: no file, no reports.
    const int64_t total = TotalFromLength(TextToNumber(GetHeader("Content-Length")));
    if (total < 1) return false;

    // The file comes before any reading or reporting: a file that cannot be
    // created (another download may hold it) fails the download and leaves
    // the file that is there untouched.
    std::wstring path = Cp936ToUtf16(folder + fileName);
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;

    ProgressBlock* block = nullptr;
    int64_t previousTime = 0;
    if (progress != nullptr) {
        auto newBlock = std::make_unique<ProgressBlock>();
        newBlock->progressRoutine = progress;
        newBlock->routineValue = routineValue;
        newBlock->total = total;
        newBlock->transferThreadId = GetCurrentThreadId();
        previousTime = CurrentFileTime();
        block = StartProgressMonitor(std::move(newBlock));
    }

    // The transfer ends at the body's end, at a failed read or at a failed
    // write; done counts the bytes that reached the file.
    std::array<unsigned char, kFileReadSize + 4> buffer{};
    int64_t done = 0;
    double elapsedSum = 0;
    for (;;) {
        // Wine leaves the count alone when the read fails.
        DWORD count = 0;
        if (!WinHttpReadData(request, buffer.data(), kFileReadSize, &count)) break;
        DWORD written = 0;
        bool writeFailed = count > 0 && (!WriteFile(file, buffer.data(), count, &written, nullptr) || written != count);
        done += written;
        if (block != nullptr) {
            int64_t now = CurrentFileTime();
            elapsedSum = AddReadElapsed(elapsedSum, previousTime, now);
            block->done = done;
            block->elapsed = TruncateToInt64(elapsedSum);
            previousTime = now;
        }
        if (count == 0 || writeFailed) break;
    }
    if (block != nullptr) {
        block->doneAtEnd = done;
        // The transfer's last touch of the block: the monitor may free it now.
        block->done = kTransferEndMarker;
    }
    CloseHandle(file);
    return done >= total;
}
