// HttpClient::Send with a body: what the server receives, and the reports
// of the SendProgressMonitor.

#include <gtest/gtest.h>

#include "download/http_client.h"
#include "test_support.h"

namespace {

ByteArray BodyOf(size_t length) { return PatternBytes(length, 12345); }

// The request body that /echo or /sink sent back, and its Content-Length.
struct Received {
    std::string contentLength;
    ByteArray body;
};

Received ReceivedBy(HttpClient& client) {
    std::string echo = AsText(client.GetResponseBody());
    size_t headEnd = echo.find("\r\n\r\n");
    Received received;
    size_t at = echo.find("\r\nContent-Length: ");
    if (at < headEnd) received.contentLength = echo.substr(at + 18, echo.find("\r\n", at + 2) - at - 18);
    if (headEnd != std::string::npos) received.body.assign(echo.begin() + headEnd + 4, echo.end());
    return received;
}

// Regular reports tell the bytes handed over before the block being
// written: the head plus whole blocks, never 0, growing.
void ExpectRegularReports(const std::vector<Report>& regular, size_t length) {
    size_t head = length % 2048;
    int64_t previous = 0;
    for (const Report& report : regular) {
        EXPECT_EQ(static_cast<int64_t>(length), report.total);
        EXPECT_GT(report.done, previous);
        EXPECT_LT(report.done, static_cast<int64_t>(length));
        EXPECT_EQ(0u, (static_cast<size_t>(report.done) - head) % 2048) << report.done;
        previous = report.done;
    }
}

TEST(DownloadHttpSend, BodiesArriveWholeAndTheLastReportIsFinal) {
    for (size_t length : {size_t{5000}, size_t{4096}, size_t{100}, size_t{0}}) {
        SCOPED_TRACE(length);
        ReportLog log;
        HttpClient client;
        ASSERT_TRUE(client.Open(ServerUrl("/echo/upload"), "POST"));
        ByteArray body = BodyOf(length);
        ASSERT_TRUE(client.Send(body, ReportLog::Routine, log.RoutineValue()));
        Received received = ReceivedBy(client);
        EXPECT_EQ(std::to_string(length), received.contentLength);
        EXPECT_EQ(body, received.body);

        ASSERT_TRUE(WaitFor([&] { return !log.Reports().empty(); }));
        ASSERT_TRUE(log.WaitForMonitorEnd());
        std::vector<Report> reports = log.Reports();
        const Report& last = reports.back();
        EXPECT_EQ(static_cast<int64_t>(length), last.total);
        EXPECT_EQ(static_cast<int64_t>(length), last.done);
        std::vector<Report> regular(reports.begin(), reports.end() - 1);
        ExpectRegularReports(regular, length);
        // Without a regular report the final one says 0 ms; bodies that fit
        // in the request's head never have one.
        if (regular.empty()) {
            EXPECT_EQ(0, last.elapsed);
        }
        if (length <= 2048) {
            EXPECT_TRUE(regular.empty());
        }
    }
}

TEST(DownloadHttpSend, WithoutARoutineNothingReports) {
    HttpClient client;
    ASSERT_TRUE(client.Open(ServerUrl("/echo"), "POST"));
    ByteArray body = BodyOf(5000);
    ASSERT_TRUE(client.Send(body));
    EXPECT_EQ(body, ReceivedBy(client).body);
}

TEST(DownloadHttpSend, FailedSendMakesNoReport) {
    ReportLog log;
    HttpClient client;
    ASSERT_TRUE(client.Open(DeadPortUrl("/echo"), "POST"));
    EXPECT_FALSE(client.Send(BodyOf(5000), ReportLog::Routine, log.RoutineValue()));
    Sleep(50);  // a monitor, had one started, would have reported by now
    EXPECT_TRUE(log.Reports().empty());
}

// A server that reads slowly holds the sender in its blocks, so regular
// reports come. The final report's elapsed is the elapsed read just before
// the last regular report was made, plus 50.
TEST(DownloadHttpSend, SlowReceiverGetsRegularReports) {
    const size_t length = 4 * 1024 * 1024 + 777;
    ReportLog log;
    HANDLE sendReturned = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    int64_t elapsedAfterSend = -1;
    // The first report waits until the send has ended, so it is also the
    // last regular one, and the elapsed count has moved on meanwhile.
    log.duringFirstReport = [&](const std::atomic<int64_t>* elapsed) {
        WaitForSingleObject(sendReturned, 60000);
        elapsedAfterSend = elapsed->load();
    };
    HttpClient client;
    ASSERT_TRUE(client.Open(ServerUrl("/sink/15"), "POST"));
    ByteArray body = BodyOf(length);
    ASSERT_TRUE(client.Send(body, ReportLog::Routine, log.RoutineValue()));
    SetEvent(sendReturned);
    EXPECT_EQ(body, ReceivedBy(client).body);

    ASSERT_TRUE(WaitFor([&] { return !log.Reports().empty(); }));
    ASSERT_TRUE(log.WaitForMonitorEnd());
    CloseHandle(sendReturned);
    std::vector<Report> reports = log.Reports();
    ASSERT_EQ(2u, reports.size());
    ExpectRegularReports({reports[0]}, length);
    EXPECT_EQ(static_cast<int64_t>(length), reports[1].done);
    EXPECT_GT(elapsedAfterSend, reports[0].elapsed);
    EXPECT_LE(reports[1].elapsed, reports[0].elapsed + 50);
    EXPECT_GE(reports[1].elapsed, 50);
}

}  // namespace
