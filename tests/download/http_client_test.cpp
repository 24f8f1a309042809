// HttpClient against the test server: the request as the server sees it,
// opening and closing, credentials, and the response readers.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "download/http_client.h"
#include "test_support.h"

namespace {

const char kUserAgentLine[] = "User-Agent: Mozilla/5.0 (Windows NT 6.1; WOW64; rv:23.0) Gecko/20100101 Firefox/23.0";

// The request head that /echo sent back, one entry per line.
std::vector<std::string> RequestLines(const ByteArray& echo) {
    std::string text = AsText(echo);
    std::vector<std::string> lines;
    std::istringstream stream(text.substr(0, text.find("\r\n\r\n")));
    for (std::string line; std::getline(stream, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The lines of header name (any letter case).
std::vector<std::string> HeaderLines(const std::vector<std::string>& lines, std::string name) {
    std::transform(name.begin(), name.end(), name.begin(), ::tolower);
    std::vector<std::string> found;
    for (const std::string& line : lines) {
        std::string start = line.substr(0, name.size() + 1);
        std::transform(start.begin(), start.end(), start.begin(), ::tolower);
        if (start == name + ":") found.push_back(line);
    }
    return found;
}

std::string ValueOf(const std::string& line) {
    size_t start = line.find(':') + 1;
    while (start < line.size() && line[start] == ' ') ++start;
    return line.substr(start);
}

TEST(DownloadHttpClient, RequestAsTheServerSeesIt) {
    HttpClient client;
    ASSERT_TRUE(client.Open(ServerUrl("/echo/Dir/File.rar?x=1&y=%41"), "get"));
    EXPECT_TRUE(client.SetTimeouts(10000));
    client.SetDefaultHeaders();  // a second time, as the worker does
    ASSERT_TRUE(client.Send());
    std::vector<std::string> lines = RequestLines(client.GetResponseBody());
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ("GET /echo/Dir/File.rar?x=1&y=%41 HTTP/1.1", lines[0]);
    std::vector<std::string> accept = HeaderLines(lines, "Accept");
    ASSERT_EQ(1u, accept.size());
    EXPECT_EQ("*/*", ValueOf(accept[0]));
    std::vector<std::string> agent = HeaderLines(lines, "User-Agent");
    ASSERT_EQ(1u, agent.size());
    EXPECT_EQ(kUserAgentLine, agent[0]);
    EXPECT_TRUE(HeaderLines(lines, "Cookie").empty());
    EXPECT_TRUE(HeaderLines(lines, "Referer").empty());
}

TEST(DownloadHttpClient, GivenHeadersReplaceTheirNamesakes) {
    HttpClient client;
    ASSERT_TRUE(client.Open(ServerUrl("/echo"), "GET"));
    client.SetDefaultHeaders(std::string("k=v"), std::string("http://r/"), std::string("Agent 7"));
    EXPECT_TRUE(client.AddHeader("X-Test", "1"));
    EXPECT_TRUE(client.AddHeader("X-Test", "2"));
    ASSERT_TRUE(client.Send());
    std::vector<std::string> lines = RequestLines(client.GetResponseBody());
    std::vector<std::string> agent = HeaderLines(lines, "User-Agent");
    ASSERT_EQ(1u, agent.size());
    EXPECT_EQ("Agent 7", ValueOf(agent[0]));
    ASSERT_EQ(1u, HeaderLines(lines, "Cookie").size());
    EXPECT_EQ("k=v", ValueOf(HeaderLines(lines, "Cookie")[0]));
    ASSERT_EQ(1u, HeaderLines(lines, "Referer").size());
    EXPECT_EQ("http://r/", ValueOf(HeaderLines(lines, "Referer")[0]));
    ASSERT_EQ(1u, HeaderLines(lines, "X-Test").size());
    EXPECT_EQ("2", ValueOf(HeaderLines(lines, "X-Test")[0]));
}

TEST(DownloadHttpClient, ServerCredentialsGoWithTheRequest) {
    struct Case {
        std::string user, password, expected;
    };
    // "user:pw" and "user:" in Base64; an absent password is sent as empty.
    const Case cases[] = {{"user", "pw", "Basic dXNlcjpwdw=="}, {"user", "", "Basic dXNlcjo="}};
    for (const Case& c : cases) {
        HttpClient client;
        EXPECT_TRUE(client.SetCredentials(c.user, c.password));
        ASSERT_TRUE(client.Open(ServerUrl("/echo"), "GET"));
        ASSERT_TRUE(client.Send());
        std::vector<std::string> authorization = HeaderLines(RequestLines(client.GetResponseBody()), "Authorization");
        ASSERT_EQ(1u, authorization.size()) << c.password;
        EXPECT_EQ(c.expected, ValueOf(authorization[0]));
    }
}

TEST(DownloadHttpClient, FailedOpenLeavesNothingToUse) {
    HttpClient client;
    EXPECT_FALSE(client.SetTimeouts(1000));  // timeouts go on the request: none yet
    EXPECT_FALSE(client.AddHeader("A", "b"));
    EXPECT_FALSE(client.SetOption(WINHTTP_OPTION_CONNECT_RETRIES, 1));
    EXPECT_FALSE(client.Open("", "GET"));  // empty host: no connection
    EXPECT_FALSE(client.SetTimeouts(1000));  // the failed open made no request
    EXPECT_FALSE(client.Send());
    EXPECT_EQ("", client.GetHeader());
    EXPECT_TRUE(client.GetResponseBody().empty());
}

TEST(DownloadHttpClient, UnreachablePortFailsTheSend) {
    HttpClient client;
    ASSERT_TRUE(client.Open(DeadPortUrl("/body/10"), "GET"));  // nothing connects yet
    EXPECT_TRUE(client.SetOption(WINHTTP_OPTION_CONNECT_RETRIES, 1));
    EXPECT_FALSE(client.Send());
    EXPECT_EQ("", client.GetHeader("Content-Length"));
    EXPECT_TRUE(client.GetResponseBody().empty());
}

TEST(DownloadHttpClient, OpensAgainAfterSendAndClose) {
    HttpClient client;
    EXPECT_TRUE(client.Close());  // on a new client
    ASSERT_TRUE(client.Open(ServerUrl("/body/100"), "GET"));
    ASSERT_TRUE(client.Send());
    EXPECT_EQ(PatternBytes(100), client.GetResponseBody());
    // A second Open on the same client reuses its session.
    ASSERT_TRUE(client.Open(ServerUrl("/body/200"), "GET"));
    ASSERT_TRUE(client.Send());
    EXPECT_EQ(PatternBytes(200), client.GetResponseBody());
    EXPECT_TRUE(client.Close());
    EXPECT_FALSE(client.SetTimeouts(1000));
    EXPECT_EQ("", client.GetHeader());
    ASSERT_TRUE(client.Open(ServerUrl("/body/300"), "GET"));
    ASSERT_TRUE(client.Send());
    EXPECT_EQ(PatternBytes(300), client.GetResponseBody());
}

TEST(DownloadHttpClient, SendForgetsThePreviousResponse) {
    HttpClient client;
    ASSERT_TRUE(client.Open(ServerUrl("/body/100"), "GET"));
    ASSERT_TRUE(client.Send());
    EXPECT_EQ("100", client.GetHeader("Content-Length"));
    EXPECT_EQ(PatternBytes(100), client.GetResponseBody());
    ASSERT_TRUE(client.Open(DeadPortUrl("/"), "GET"));
    EXPECT_FALSE(client.Send());
    EXPECT_EQ("", client.GetHeader());
    EXPECT_TRUE(client.GetResponseBody().empty());
}

TEST(DownloadHttpClient, ResponseBodyIsReadOnceAndKept) {
    HttpClient client;
    ASSERT_TRUE(client.Open(ServerUrl("/body/300000"), "GET"));
    ASSERT_TRUE(client.Send());
    ByteArray body = client.GetResponseBody();
    EXPECT_EQ(PatternBytes(300000), body);
    // The network has nothing left: the second answer comes from the kept body.
    EXPECT_EQ(body, client.GetResponseBody());

    // A body of 0 bytes.
    ASSERT_TRUE(client.Open(ServerUrl("/body/0"), "GET"));
    ASSERT_TRUE(client.Send());
    EXPECT_TRUE(client.GetResponseBody().empty());
    EXPECT_EQ("", client.GetResponseText());
}

TEST(DownloadHttpClient, ResponseTextIsUtf8InCodePage936) {
    HttpClient client;
    // "中文 ok" in UTF-8, a zero byte, then more.
    ASSERT_TRUE(client.Open(ServerUrl("/respond?text=%E4%B8%AD%E6%96%87%20ok%00tail"), "GET"));
    ASSERT_TRUE(client.Send());
    EXPECT_EQ("中文 ok", client.GetResponseText());
    ByteArray body = client.GetResponseBody();
    EXPECT_EQ(14u, body.size());  // every byte, the zero and the tail too
    EXPECT_EQ(std::string("\xE4\xB8\xAD\xE6\x96\x87 ok\0tail", 14), AsText(body));
}

TEST(DownloadHttpClient, HeaderLookupsOnARealResponse) {
    HttpClient client;
    ASSERT_TRUE(client.Open(ServerUrl("/respond?line=content-length:%205"
                                      "&line=Content-Location:%20/old"
                                      "&line=Location:http://elsewhere/new"
                                      "&line=Set-Cookie:%20a=1;%20path=/"
                                      "&line=Set-Cookie:%20b=2;%20path=/x"
                                      "&pattern=5"),
                            "GET"));
    ASSERT_TRUE(client.Send());
    EXPECT_EQ("5", client.GetHeader("Content-Length"));
    EXPECT_EQ("http://elsewhere/new", client.GetLocation());
    EXPECT_EQ("a=1; b=2", client.GetCookies("", false, 2));
    EXPECT_EQ("2", client.GetCookies("b", true));
    std::string block = client.GetHeader();
    EXPECT_EQ(0u, block.find("HTTP/1.1 200 OK\r\n"));
    EXPECT_EQ(block, client.GetHeader("Missing"));
    EXPECT_EQ("\r\n\r\n", block.substr(block.size() - 4));
}

TEST(DownloadHttpClient, CopyHasTheResponseButNoHandles) {
    HttpClient client;
    ASSERT_TRUE(client.Open(ServerUrl("/body/50"), "GET"));
    ASSERT_TRUE(client.Send());
    ByteArray body = client.GetResponseBody();
    std::unique_ptr<HttpClient> copy = client.CopyFrom();
    EXPECT_EQ(client.GetHeader(), copy->GetHeader());
    EXPECT_EQ(body, copy->GetResponseBody());
    EXPECT_FALSE(copy->SetTimeouts(1000));
    copy.reset();
    // The source's handles are still its own and open.
    EXPECT_TRUE(client.SetTimeouts(1000));
}

}  // namespace
