#include "download/download_worker.h"

#include <cstdint>

#include "download/byte_text.h"
#include "download/download_job_list.h"
#include "download/fatal_error.h"
#include "download/http_client.h"
#include "download/progress_math.h"

namespace {

constexpr int32_t kWorkerTimeoutMs = 10000;

// Every step runs whatever the previous one gave: a failed step leaves
// nothing for the next to use, and DownloadToFile then writes and reports
// nothing.
void RunDownload(int32_t taskNumber) {
    HttpClient client;
    DownloadJob& job = TheDownloadJobList().Lookup(taskNumber);
    if (!EndsWithCharacter(job.targetFolder, '/')) job.targetFolder += '/';
    client.Open(job.url, "GET");
    client.SetTimeouts(kWorkerTimeoutMs);
    client.SetDefaultHeaders();
    client.Send();
    client.DownloadToFile(job.targetFolder, job.fileName, ForwardJobProgress, taskNumber);
}

}  // namespace

DWORD WINAPI DownloadWorker(LPVOID taskNumber) {
    try {
        RunDownload(static_cast<int32_t>(reinterpret_cast<intptr_t>(taskNumber)));
    } catch (...) {
        FatalErrorFromException();
    }
    return 0;
}

void ForwardJobProgress(int32_t taskNumber, const std::atomic<int64_t>* total, const std::atomic<int64_t>* done,
                        const std::atomic<int64_t>* elapsed) {
    int64_t totalBytes = total->load();
    int32_t percent = PercentDone(done->load(), totalBytes);
    int64_t elapsedMs = elapsed->load();
    ProgressRoutine callback = TheDownloadJobList().Lookup(taskNumber).callback;
    if (callback != nullptr) callback(taskNumber, totalBytes, percent, elapsedMs);
}
