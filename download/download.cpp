#include "download/download.h"

#include <windows.h>

#include "download/download_job_list.h"
#include "download/download_worker.h"
#include "download/fatal_error.h"
#include "download/start_thread.h"

void StartDownload(const std::string& url, const std::string& folder, const std::string& fileName,
                   ProgressRoutine progress) {
    try {
        // The job is in the list before its worker starts, so the worker's
        // lookup always finds it. A worker that cannot be started leaves its
        // job and number in the list; nothing is fetched for it.
        int32_t taskNumber = TheDownloadJobList().Append(DownloadJob{url, folder, fileName, 0, progress});
        StartThread(DownloadWorker, reinterpret_cast<LPVOID>(static_cast<intptr_t>(taskNumber)));
    } catch (...) {
        FatalErrorFromException();
    }
}
