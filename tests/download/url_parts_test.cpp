#include <gtest/gtest.h>

#include "download/url_parts.h"

namespace {

struct UrlCase {
    std::string url;
    bool secure;
    std::string host;
    std::string hostAndPort;
    int32_t port;
    std::string path;
};

TEST(DownloadUrlParts, Table) {
    const UrlCase cases[] = {
        {"http://Server/Dir/File.rar?x=1", false, "server", "server", 80, "/Dir/File.rar?x=1"},
        {"https://Server", true, "server", "server", 443, "/"},
        {"HTTPS://Server:8443/a", true, "server", "server:8443", 8443, "/a"},
        {"Server/a", false, "server", "server", 80, "/a"},
        {"http://Server:/a", false, "server", "server:", 0, "/a"},
        {"http://Server?x=1", false, "server?x=1", "server?x=1", 80, "/"},
        {"HtTp://127.0.0.1:8765/file/9998_1.rar", false, "127.0.0.1", "127.0.0.1:8765", 8765, "/file/9998_1.rar"},
        {"", false, "", "", 80, "/"},
        {"http://", false, "", "", 80, "/"},
        {"http://小说.cn/书/1.rar", false, "小说.cn", "小说.cn", 80, "/书/1.rar"},
    };
    for (const UrlCase& c : cases) {
        EXPECT_EQ(c.secure, IsSecureUrl(c.url)) << c.url;
        EXPECT_EQ(c.host, ParseUrlHost(c.url)) << c.url;
        EXPECT_EQ(c.hostAndPort, ParseUrlHost(c.url, true)) << c.url;
        EXPECT_EQ(c.port, ParseUrlPort(c.url)) << c.url;
        EXPECT_EQ(c.path, ParseUrlPath(c.url)) << c.url;
    }
}

}  // namespace
