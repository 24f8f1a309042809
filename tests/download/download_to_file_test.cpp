// HttpClient::DownloadToFile against the test server: the saved file byte
// for byte, and the reports of its ProgressMonitor.

#include <gtest/gtest.h>
#include <windows.h>
#include <mmsystem.h>

#include "download/http_client.h"
#include "test_support.h"

namespace {

// One transfer of the body at path into folder\fileName.
struct Transfer {
    bool result = false;
    std::string folderAfter;
    std::vector<Report> reports;
    ByteArray unreadBody;  // what the client could still read afterwards
};

Transfer Download(const std::string& path, std::string folder, const std::string& fileName,
                  ReportLog& log) {
    Transfer transfer;
    HttpClient client;
    EXPECT_TRUE(client.Open(ServerUrl(path), "GET"));
    EXPECT_TRUE(client.Send());
    transfer.result = client.DownloadToFile(folder, fileName, ReportLog::Routine, log.RoutineValue());
    transfer.folderAfter = folder;
    transfer.unreadBody = client.GetResponseBody();
    return transfer;
}

// The reports of a transfer that had a monitor, once the monitor has stopped.
std::vector<Report> CompleteReports(ReportLog& log) {
    EXPECT_TRUE(WaitFor([&] { return !log.Reports().empty(); }));
    EXPECT_TRUE(log.WaitForMonitorEnd());
    return log.Reports();
}

// No monitor was started: none reports, now or a little later.
void ExpectNoReports(ReportLog& log) {
    Sleep(50);
    EXPECT_TRUE(log.Reports().empty());
}

// Regular reports grow, and the last report is the one final report, whose
// elapsed is at least the previous report's plus 50 (0 without one).
void ExpectReportSeries(const std::vector<Report>& reports, int64_t total, int64_t finalDone) {
    ASSERT_FALSE(reports.empty());
    for (size_t i = 0; i < reports.size(); ++i) {
        EXPECT_EQ(total, reports[i].total);
        if (i + 1 < reports.size()) {
            EXPECT_GT(reports[i].done, i == 0 ? 0 : reports[i - 1].done);
        }
    }
    const Report& last = reports.back();
    EXPECT_EQ(finalDone, last.done);
    if (reports.size() == 1) {
        EXPECT_EQ(0, last.elapsed);
    } else {
        EXPECT_GE(last.elapsed, reports[reports.size() - 2].elapsed + 50);
    }
}

TEST(DownloadToFile, BodyWithLengthIsSavedAndReportedTo100) {
    ScratchFolder folder;
    ReportLog log;
    Transfer transfer = Download("/body/300000", folder.Path(), "小说.rar", log);
    EXPECT_TRUE(transfer.result);
    EXPECT_EQ(PatternBytes(300000), ReadFileBytes(folder.FilePath("小说.rar")));
    ExpectReportSeries(CompleteReports(log), 300000, 300000);
    for (const Report& report : log.Reports()) EXPECT_LE(report.done, 300000);
}

TEST(DownloadToFile, ErrorStatusBodyIsSavedToo) {
    ScratchFolder folder;
    ReportLog log;
    Transfer transfer = Download("/status/404/3000", folder.Path(), "a.rar", log);
    EXPECT_TRUE(transfer.result);
    EXPECT_EQ(PatternBytes(3000), ReadFileBytes(folder.FilePath("a.rar")));
    ExpectReportSeries(CompleteReports(log), 3000, 3000);
}

TEST(DownloadToFile, LengthInAnyLetterCaseAndWithoutBlank) {
    for (const char* line : {"content-length:%205120", "Content-Length:5120", "CONTENT-LENGTH:%09%205120"}) {
        SCOPED_TRACE(line);
        ScratchFolder folder;
        ReportLog log;
        Transfer transfer = Download(std::string("/respond?line=") + line + "&pattern=5120", folder.Path(), "a.rar", log);
        EXPECT_TRUE(transfer.result);
        EXPECT_EQ(PatternBytes(5120), ReadFileBytes(folder.FilePath("a.rar")));
        ExpectReportSeries(CompleteReports(log), 5120, 5120);
    }
}

TEST(DownloadToFile, NoUsableLengthWritesNothing) {
    // No "Content-Length" (chunked), a length of 0, and one that is no number.
    for (const char* path : {"/chunked/3000", "/body/0", "/respond?line=Content-Length:%20abc&pattern=10"}) {
        SCOPED_TRACE(path);
        ScratchFolder folder;
        ByteArray earlier = PatternBytes(77, 5);
        WriteFileBytes(folder.FilePath("a.rar"), earlier);
        ReportLog log;
        Transfer transfer = Download(path, folder.Path(), "a.rar", log);
        EXPECT_FALSE(transfer.result);
        EXPECT_EQ(earlier, ReadFileBytes(folder.FilePath("a.rar")));  // untouched
        EXPECT_FALSE(FileExists(folder.FilePath("b.rar")));
        ExpectNoReports(log);
    }
}

TEST(DownloadToFile, DroppedConnectionReportsTheRealCount) {
    ScratchFolder folder;
    ReportLog log;
    Transfer transfer = Download("/drop/100000/40000", folder.Path(), "a.rar", log);
    EXPECT_FALSE(transfer.result);
    EXPECT_EQ(PatternBytes(40000), ReadFileBytes(folder.FilePath("a.rar")));  // the partial file stays
    std::vector<Report> reports = CompleteReports(log);
    ExpectReportSeries(reports, 100000, 40000);
    for (const Report& report : reports) EXPECT_LE(report.done, 40000);
}

// Each report is followed by a 10 ms Sleep before the next poll. Windows may
// end a Sleep up to one timer period early, so the test sets the finest
// period there is and allows that much.
TEST(DownloadToFile, SlowBodyReportsInOrderOneWaitApart) {
    TIMECAPS caps{};
    ASSERT_EQ(static_cast<MMRESULT>(MMSYSERR_NOERROR), timeGetDevCaps(&caps, sizeof caps));
    ASSERT_EQ(static_cast<MMRESULT>(TIMERR_NOERROR), timeBeginPeriod(caps.wPeriodMin));
    ScratchFolder folder;
    ReportLog log;
    Transfer transfer = Download("/slow/60000/6/40", folder.Path(), "a.rar", log);
    EXPECT_TRUE(transfer.result);
    EXPECT_EQ(PatternBytes(60000), ReadFileBytes(folder.FilePath("a.rar")));
    std::vector<Report> reports = CompleteReports(log);
    timeEndPeriod(caps.wPeriodMin);
    ExpectReportSeries(reports, 60000, 60000);
    EXPECT_GE(reports.size(), 3u);
    const double shortestWaitMs = 10.0 - caps.wPeriodMin;
    for (size_t i = 1; i < reports.size(); ++i) {
        EXPECT_GE(reports[i].atMs - reports[i - 1].atMs, shortestWaitMs) << i;
        EXPECT_GE(reports[i].elapsed, reports[i - 1].elapsed);
    }
}

// The final report's elapsed is the elapsed read right after the last
// regular report returned, plus 50.
TEST(DownloadToFile, FinalElapsedIsTheLastReadElapsedPlus50) {
    ScratchFolder folder;
    ReportLog log;
    HANDLE transferEnded = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    int64_t elapsedAtEnd = -1;
    // The first report waits for the transfer's end, so it is the last
    // regular one and the elapsed it leaves behind is the transfer's last.
    log.duringFirstReport = [&](const std::atomic<int64_t>* elapsed) {
        WaitForSingleObject(transferEnded, 30000);
        elapsedAtEnd = elapsed->load();
    };
    HttpClient client;
    ASSERT_TRUE(client.Open(ServerUrl("/slow/20000/4/60"), "GET"));
    ASSERT_TRUE(client.Send());
    std::string path = folder.Path();
    EXPECT_TRUE(client.DownloadToFile(path, "a.rar", ReportLog::Routine, log.RoutineValue()));
    SetEvent(transferEnded);
    std::vector<Report> reports = CompleteReports(log);
    CloseHandle(transferEnded);
    ASSERT_EQ(2u, reports.size());
    EXPECT_GT(elapsedAtEnd, reports[0].elapsed);  // the transfer went on meanwhile
    EXPECT_EQ(elapsedAtEnd + 50, reports[1].elapsed);
    EXPECT_EQ(20000, reports[1].done);
}

TEST(DownloadToFile, LengthSmallerThanBodySavesTheWholeBody) {
    ScratchFolder folder;
    ReportLog log;
    Transfer transfer = Download("/longer-body/1000/40000/40", folder.Path(), "a.rar", log);
    EXPECT_TRUE(transfer.result);
    EXPECT_EQ(PatternBytes(40000), ReadFileBytes(folder.FilePath("a.rar")));
    std::vector<Report> reports = CompleteReports(log);
    ExpectReportSeries(reports, 1000, 1000);  // the final report says 100 %
    ASSERT_GE(reports.size(), 2u);
    EXPECT_GT(reports[reports.size() - 2].done, 1000);  // above 100 % on the way
}

TEST(DownloadToFile, MissingFolderWritesNothing) {
    ScratchFolder folder;
    ReportLog log;
    Transfer transfer = Download("/body/3000", folder.FilePath("无此目录"), "a.rar", log);
    EXPECT_FALSE(transfer.result);
    EXPECT_EQ(folder.FilePath("无此目录"), transfer.folderAfter);
    EXPECT_FALSE(FileExists(folder.FilePath("无此目录")));
    EXPECT_EQ(PatternBytes(3000), transfer.unreadBody);  // nothing was read
    ExpectNoReports(log);
}

TEST(DownloadToFile, FileHeldByAnotherWriterIsAFailure) {
    ScratchFolder folder;
    ByteArray earlier = PatternBytes(99, 3);
    WriteFileBytes(folder.FilePath("a.rar"), earlier);
    // Held as a download holds its file: for writing, shared for reading.
    HANDLE other = CreateFileW(Cp936ToUtf16(folder.FilePath("a.rar")).c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                               nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, other);
    ReportLog log;
    Transfer transfer = Download("/body/3000", folder.Path(), "a.rar", log);
    CloseHandle(other);
    EXPECT_FALSE(transfer.result);
    EXPECT_EQ(earlier, ReadFileBytes(folder.FilePath("a.rar")));
    EXPECT_EQ(PatternBytes(3000), transfer.unreadBody);  // nothing was read
    ExpectNoReports(log);
}

TEST(DownloadToFile, SeparatorIsAppendedWhenMissing) {
    ScratchFolder folder;
    struct Case {
        std::string folder, expected;
    };
    const Case cases[] = {
        {folder.Path() + "\\", folder.Path() + "\\"},
        {folder.Path(), folder.Path() + "\\"},
        {folder.Path() + "/", folder.Path() + "/\\"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        std::string name = "f" + std::to_string(++n) + ".rar";
        ReportLog log;
        Transfer transfer = Download("/body/700", c.folder, name, log);
        EXPECT_TRUE(transfer.result);
        EXPECT_EQ(c.expected, transfer.folderAfter);
        EXPECT_EQ(PatternBytes(700), ReadFileBytes(folder.FilePath(name)));
        CompleteReports(log);
    }
}

TEST(DownloadToFile, WithoutARoutineTheFileIsStillWritten) {
    ScratchFolder folder;
    HttpClient client;
    ASSERT_TRUE(client.Open(ServerUrl("/body/20000"), "GET"));
    ASSERT_TRUE(client.Send());
    std::string path = folder.Path();
    EXPECT_TRUE(client.DownloadToFile(path, "a.rar"));
    EXPECT_EQ(PatternBytes(20000), ReadFileBytes(folder.FilePath("a.rar")));
    // DownloadToFile has read the body: nothing is left for the readers.
    EXPECT_TRUE(client.GetResponseBody().empty());
}

}  // namespace
