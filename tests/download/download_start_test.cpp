// StartDownload and the worker road: task numbers, the request the server
// sees, folder rules, and the reports that reach the application's routine.

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <sstream>

#include "download/download.h"
#include "download/download_job_list.h"
#include "download/download_worker.h"
#include "download/start_thread.h"
#include "test_support.h"

namespace {

struct TaskReport {
    int64_t total;
    int32_t percent;
    int64_t elapsed;
};

// What the application's progress routine received, per task number.
class TaskReports {
public:
    static void Callback(int32_t taskNumber, int64_t totalBytes, int32_t percent, int64_t elapsedMs) {
        TaskReports& all = Instance();
        std::lock_guard<std::mutex> lock(all.mutex);
        Task& task = all.tasks[taskNumber];
        if (task.reports.empty()) task.monitor = OpenThread(SYNCHRONIZE, FALSE, GetCurrentThreadId());
        task.reports.push_back({totalBytes, percent, elapsedMs});
    }

    static std::vector<TaskReport> Of(int32_t taskNumber) {
        TaskReports& all = Instance();
        std::lock_guard<std::mutex> lock(all.mutex);
        auto found = all.tasks.find(taskNumber);
        return found == all.tasks.end() ? std::vector<TaskReport>() : found->second.reports;
    }

    // Waits until the task has reported and its monitor has ended, so that
    // every report of the task is in.
    static bool WaitForMonitorEnd(int32_t taskNumber) {
        if (!WaitFor([&] { return !Of(taskNumber).empty(); })) return false;
        HANDLE monitor = nullptr;
        {
            TaskReports& all = Instance();
            std::lock_guard<std::mutex> lock(all.mutex);
            monitor = all.tasks[taskNumber].monitor;
        }
        return monitor != nullptr && WaitForSingleObject(monitor, 10000) == WAIT_OBJECT_0;
    }

private:
    struct Task {
        std::vector<TaskReport> reports;
        HANDLE monitor = nullptr;
    };
    static TaskReports& Instance() {
        static TaskReports instance;
        return instance;
    }
    std::mutex mutex;
    std::map<int32_t, Task> tasks;
};

// Runs a job's worker on this thread, as its own thread would.
int32_t RunWorker(const std::string& url, const std::string& folder, const std::string& fileName) {
    int32_t taskNumber = TheDownloadJobList().Append(DownloadJob{url, folder, fileName, 0, TaskReports::Callback});
    DownloadWorker(reinterpret_cast<LPVOID>(static_cast<intptr_t>(taskNumber)));
    return taskNumber;
}

void ExpectFinalReportsOnly100AtTheEnd(const std::vector<TaskReport>& reports, int64_t total) {
    ASSERT_FALSE(reports.empty());
    for (const TaskReport& report : reports) EXPECT_EQ(total, report.total);
    EXPECT_EQ(100, reports.back().percent);
}

TEST(DownloadStart, TaskNumbersFollowTheStartOrder) {
    ScratchFolder folder;
    const int32_t before = TheDownloadJobList().Count();
    const int slowCount = 3;
    const int count = 60;
    // Slow bodies span several reads of 5120 bytes and over a second, so they
    // report on the way even while the machine is busy starting the others.
    auto sizeOf = [&](int i) { return static_cast<size_t>((i < slowCount ? 60000 : 1000) + 37 * i); };
    auto urlOf = [&](int i) {
        return i < slowCount ? ServerUrl("/slow/" + std::to_string(sizeOf(i)) + "/8/150")
                             : ServerUrl("/body/" + std::to_string(sizeOf(i)));
    };
    // The slow ones report while the later ones are being started.
    for (int i = 0; i < count; ++i) {
        StartDownload(urlOf(i), folder.Path(), "f" + std::to_string(i) + ".rar", TaskReports::Callback);
    }
    EXPECT_EQ(before + count, TheDownloadJobList().Count());
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        const int32_t taskNumber = before + 1 + i;
        EXPECT_EQ(taskNumber, TheDownloadJobList().Lookup(taskNumber).taskNumber);
        EXPECT_EQ(urlOf(i), TheDownloadJobList().Lookup(taskNumber).url);
        ASSERT_TRUE(TaskReports::WaitForMonitorEnd(taskNumber));
        ExpectFinalReportsOnly100AtTheEnd(TaskReports::Of(taskNumber), static_cast<int64_t>(sizeOf(i)));
        EXPECT_EQ(PatternBytes(sizeOf(i)), ReadFileBytes(folder.FilePath("f" + std::to_string(i) + ".rar")));
    }
    EXPECT_GE(TaskReports::Of(before + 1).size(), 2u);  // a slow one reported on the way
}

TEST(DownloadStart, WithoutARoutineTheFileIsStillSaved) {
    ScratchFolder folder;
    const int32_t taskNumber = TheDownloadJobList().Count() + 1;
    StartDownload(ServerUrl("/body/4321"), folder.Path(), "a.rar", nullptr);
    EXPECT_TRUE(WaitFor([&] { return ReadFileBytes(folder.FilePath("a.rar")) == PatternBytes(4321); }));
    EXPECT_EQ(nullptr, TheDownloadJobList().Lookup(taskNumber).callback);
}

TEST(DownloadStart, RequestAsTheServerSeesItOnTheWorkerRoad) {
    ScratchFolder folder;
    int32_t taskNumber = RunWorker(ServerUrl("/echo/file/9998_1.rar?x=1"), folder.Path(), "echo.txt");
    ASSERT_TRUE(TaskReports::WaitForMonitorEnd(taskNumber));
    std::string request = AsText(ReadFileBytes(folder.FilePath("echo.txt")));
    std::istringstream lines(request.substr(0, request.find("\r\n\r\n")));
    std::string line;
    std::vector<std::string> seen;
    while (std::getline(lines, line)) seen.push_back(line.substr(0, line.size() - 1));
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ("GET /echo/file/9998_1.rar?x=1 HTTP/1.1", seen[0]);
    int accept = 0, agent = 0;
    for (const std::string& header : seen) {
        // Wine writes the line with a blank after the colon.
        if (header == "Accept:*/*" || header == "Accept: */*") ++accept;
        if (header == "User-Agent: Mozilla/5.0 (Windows NT 6.1; WOW64; rv:23.0) Gecko/20100101 Firefox/23.0") ++agent;
        EXPECT_NE(0u, header.find("Cookie")) << header;
        EXPECT_NE(0u, header.find("Referer")) << header;
    }
    EXPECT_EQ(1, accept);
    EXPECT_EQ(1, agent);
    ExpectFinalReportsOnly100AtTheEnd(TaskReports::Of(taskNumber), static_cast<int64_t>(request.size()));
}

TEST(DownloadStart, WorkerAppendsSlashAndTheTransferBackslash) {
    ScratchFolder folder;
    std::string chinese = folder.FilePath("小说下载目录");  // ends in a two-byte character
    CreateDirectoryW(Cp936ToUtf16(chinese).c_str(), nullptr);
    struct Case {
        std::string folder, expected;
    };
    const Case cases[] = {
        {folder.Path() + "\\", folder.Path() + "\\/\\"},
        {folder.Path(), folder.Path() + "/\\"},
        {folder.Path() + "/", folder.Path() + "/\\"},
        {chinese, chinese + "/\\"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        std::string name = "w" + std::to_string(++n) + ".rar";
        int32_t taskNumber = RunWorker(ServerUrl("/body/900"), c.folder, name);
        EXPECT_EQ(c.expected, TheDownloadJobList().Lookup(taskNumber).targetFolder);
        EXPECT_EQ(PatternBytes(900), ReadFileBytes(c.expected + name));
        ASSERT_TRUE(TaskReports::WaitForMonitorEnd(taskNumber));
    }
}

TEST(DownloadStart, ErrorStatusIsSavedWithReports) {
    ScratchFolder folder;
    int32_t taskNumber = RunWorker(ServerUrl("/status/404/2500"), folder.Path(), "404.rar");
    ASSERT_TRUE(TaskReports::WaitForMonitorEnd(taskNumber));
    EXPECT_EQ(PatternBytes(2500), ReadFileBytes(folder.FilePath("404.rar")));
    ExpectFinalReportsOnly100AtTheEnd(TaskReports::Of(taskNumber), 2500);
}

TEST(DownloadStart, DroppedTransferEndsBelow100) {
    ScratchFolder folder;
    int32_t taskNumber = RunWorker(ServerUrl("/drop/100000/40000"), folder.Path(), "d.rar");
    ASSERT_TRUE(TaskReports::WaitForMonitorEnd(taskNumber));
    std::vector<TaskReport> reports = TaskReports::Of(taskNumber);
    EXPECT_EQ(40, reports.back().percent);
    for (const TaskReport& report : reports) EXPECT_LE(report.percent, 40);
    EXPECT_EQ(PatternBytes(40000), ReadFileBytes(folder.FilePath("d.rar")));
}

// Announced lengths that are no plain count of bytes. A length with no whole
// byte in it writes nothing; any other is truncated, held to 64 bits, and
// stands as the total of every report; the file holds what the body brought,
// and a transfer that ended short of the total ends below 100 %. WinHTTP may
// read a body only as far as the leading digits of its length, so each body
// here is that long.
TEST(DownloadStart, AnnouncedLengthsOnTheWorkerRoad) {
    struct Case {
        std::string path;
        bool saved;
        size_t fileSize;
        int64_t total;
        int32_t finalPercent;
    };
    const Case cases[] = {
        {"/respond?line=Content-Length:%20-5&pattern=10", false, 0, 0, 0},
        {"/respond?line=Content-Length:%200.5&pattern=10", false, 0, 0, 0},
        {"/respond?line=Content-Length:%2012.7&pattern=12", true, 12, 12, 100},
        {"/respond?line=Content-Length:%201e999&pattern=1", true, 1, INT64_MAX, 0},
        {"/drop/5000000000/40000", true, 40000, 5000000000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        ScratchFolder folder;
        int32_t taskNumber = RunWorker(ServerUrl(c.path), folder.Path(), "n.rar");
        if (!c.saved) {
            // Nothing is left to report once the worker has returned: the
            // monitor that reports is started only after the file exists.
            EXPECT_TRUE(TaskReports::Of(taskNumber).empty());
            EXPECT_FALSE(FileExists(folder.FilePath("n.rar")));
            continue;
        }
        EXPECT_EQ(PatternBytes(c.fileSize), ReadFileBytes(folder.FilePath("n.rar")));
        ASSERT_TRUE(TaskReports::WaitForMonitorEnd(taskNumber));
        std::vector<TaskReport> reports = TaskReports::Of(taskNumber);
        for (const TaskReport& report : reports) {
            EXPECT_EQ(c.total, report.total);
            EXPECT_LE(report.percent, c.finalPercent);
        }
        EXPECT_EQ(c.finalPercent, reports.back().percent);
    }
}

// A server that takes the request and never answers: the worker's 10 s
// timeout ends the download, not the open's 15 s or WinHTTP's own defaults.
TEST(DownloadStart, SilentServerEndsAtTheWorkersTimeout) {
    ScratchFolder folder;
    double start = NowMs();
    int32_t taskNumber = RunWorker(ServerUrl("/silent"), folder.Path(), "s.rar");
    double took = NowMs() - start;
    EXPECT_GE(took, 9500.0);
    EXPECT_LT(took, 14500.0);
    EXPECT_TRUE(TaskReports::Of(taskNumber).empty());
    EXPECT_FALSE(FileExists(folder.FilePath("s.rar")));
}

// The address space reserved for the calling thread's stack.
SIZE_T OwnStackReservation() {
    MEMORY_BASIC_INFORMATION region{};
    VirtualQuery(&region, &region, sizeof region);
    void* base = region.AllocationBase;
    SIZE_T size = 0;
    for (char* at = static_cast<char*>(base);
         VirtualQuery(at, &region, sizeof region) != 0 && region.AllocationBase == base; at += region.RegionSize) {
        size += region.RegionSize;
    }
    return size;
}

DWORD WINAPI RecordStackReservation(LPVOID result) {
    static_cast<std::atomic<SIZE_T>*>(result)->store(OwnStackReservation());
    return 0;
}

std::atomic<SIZE_T> monitorStack{0};
void RecordMonitorStack(int32_t, int64_t, int32_t, int64_t) { monitorStack = OwnStackReservation(); }

// Every download runs a worker and a monitor thread, started with a small
// stack so that many downloads fit in a 32-bit address space: less than a
// thread with the program's default stack (Wine reserves at least 1 MiB).
TEST(DownloadStart, ThreadsReserveSmallStacks) {
    std::atomic<SIZE_T> defaultStack{0};
    HANDLE plain = CreateThread(nullptr, 0, RecordStackReservation, &defaultStack, 0, nullptr);
    ASSERT_NE(nullptr, plain);
    CloseHandle(plain);
    std::atomic<SIZE_T> startedStack{0};
    ASSERT_TRUE(StartThread(RecordStackReservation, &startedStack));
    ASSERT_TRUE(WaitFor([&] { return defaultStack != 0 && startedStack != 0; }));
    ScratchFolder folder;
    StartDownload(ServerUrl("/body/100"), folder.Path(), "a.rar", RecordMonitorStack);
    ASSERT_TRUE(WaitFor([] { return monitorStack != 0; }));

    EXPECT_GE(startedStack.load(), kThreadStackReservation);
    EXPECT_LT(startedStack.load(), defaultStack.load());
    EXPECT_EQ(startedStack.load(), monitorStack.load());  // the monitor is started the same way
}

TEST(DownloadStart, FailuresWriteNothingAndNeverReport) {
    ScratchFolder folder;
    struct Case {
        std::string url, folder;
    };
    const Case cases[] = {
        {DeadPortUrl("/body/100"), folder.Path()},           // unreachable server
        {"", folder.Path()},                                  // no address at all
        {ServerUrl("/chunked/5000"), folder.Path()},          // no length
        {ServerUrl("/body/100"), folder.FilePath("无此目录")},  // missing folder
    };
    std::vector<int32_t> taskNumbers;
    for (const Case& c : cases) taskNumbers.push_back(RunWorker(c.url, c.folder, "x.rar"));
    // The workers have returned and made no file, and the monitor that
    // reports is started only after the file exists: no report can follow.
    for (int32_t taskNumber : taskNumbers) EXPECT_TRUE(TaskReports::Of(taskNumber).empty()) << taskNumber;
    EXPECT_FALSE(FileExists(folder.FilePath("x.rar")));
    EXPECT_FALSE(FileExists(folder.FilePath("无此目录")));
}

}  // namespace
