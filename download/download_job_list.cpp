#include "download/download_job_list.h"

#include "download/fatal_error.h"

int32_t DownloadJobList::Append(DownloadJob job) {
    std::lock_guard<std::mutex> lock(mutex);
    job.taskNumber = static_cast<int32_t>(jobs.size()) + 1;
    jobs.push_back(std::make_unique<DownloadJob>(std::move(job)));
    return jobs.back()->taskNumber;
}

DownloadJob& DownloadJobList::Lookup(int32_t taskNumber) {
    DownloadJob* job = nullptr;
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (taskNumber >= 1 && static_cast<size_t>(taskNumber) <= jobs.size()) {
            job = jobs[static_cast<size_t>(taskNumber) - 1].get();
        }
    }
    // The box is shown with the lock released, so no other thread hangs on it.
    if (taskNumber < 1) FatalRuntimeError(kIndexBelowOne);
    if (job == nullptr) FatalRuntimeError(kIndexAboveCount);
    return *job;
}

int32_t DownloadJobList::Count() {
    std::lock_guard<std::mutex> lock(mutex);
    return static_cast<int32_t>(jobs.size());
}

DownloadJobList& TheDownloadJobList() {
    // Never destroyed: workers and monitors may outlive every exit routine.
    static DownloadJobList* list = new DownloadJobList;
    return *list;
}
