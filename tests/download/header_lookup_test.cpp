// Header lookups follow HTTP: a name matches at the start of a line in any
// letter case, directly followed by ":"; the value starts after the blanks
// or tabs behind the colon.

#include <gtest/gtest.h>

#include "download/header_lookup.h"

namespace {

std::string Block(std::initializer_list<std::string> lines) {
    std::string block = "HTTP/1.1 200 OK\r\n";
    for (const std::string& line : lines) block += line + "\r\n";
    return block + "\r\n";
}

struct HeaderCase {
    std::string line;
    std::string name;
    std::string expected;  // "<block>" for the whole block
};

TEST(DownloadHeaderLookup, GetHeader) {
    const HeaderCase cases[] = {
        {"Content-Length: 5120", "Content-Length", "5120"},
        {"content-length: 5120", "Content-Length", "5120"},
        {"Content-Length:5120", "Content-Length", "5120"},
        {"CONTENT-LENGTH:\t 5120 \t", "content-length", "5120"},
        {"Content-Length:", "Content-Length", ""},
        {"Content-Length: 5120", "Length", "<block>"},
        {"Content-Length: 5120", "Content", "<block>"},
        {"X-Content-Length: 7", "Content-Length", "<block>"},
        {"Content-Length : 5120", "Content-Length", "<block>"},  // no blank allowed before the colon
        {"Content-Length: 5120", "", "<block>"},
        {"Server: 小说服务器 1.0", "Server", "小说服务器 1.0"},
    };
    for (const HeaderCase& c : cases) {
        std::string block = Block({"Date: today", c.line});
        std::string expected = c.expected == "<block>" ? block : c.expected;
        EXPECT_EQ(expected, LookupHeader(block, c.name)) << c.line << " / " << c.name;
    }
    EXPECT_EQ("", LookupHeader("", "Content-Length"));
    EXPECT_EQ("1", LookupHeader(Block({"A: 1", "a: 2"}), "A"));  // the first of two
    // The last line counts even without its CR LF.
    EXPECT_EQ("9", LookupHeader("HTTP/1.1 200 OK\r\nContent-Length: 9", "Content-Length"));
    EXPECT_FALSE(FindHeaderValue(Block({"Content-Type: x"}), "Content-Length").has_value());
}

TEST(DownloadHeaderLookup, Location) {
    EXPECT_EQ("http://b/", LookupLocation(Block({"Content-Location: http://a/", "Location: http://b/"})));
    EXPECT_EQ("/x", LookupLocation(Block({"location:/x"})));
    EXPECT_EQ("", LookupLocation(Block({"Content-Location: http://a/"})));
    EXPECT_EQ("", LookupLocation(""));
    // A line ended by LF alone ends there as well, and trailing blanks are no
    // part of the value.
    EXPECT_EQ("http://b/", LookupLocation("HTTP/1.1 302 Found\nLocation: http://b/ \nX-Next: 1\n\n"));
}

struct CookieCase {
    std::string cookieName;
    bool valueOnly;
    int32_t trimEnd;
    std::string expected;
};

TEST(DownloadHeaderLookup, Cookies) {
    const std::string block = Block({"Set-Cookie: a=1; path=/", "Content-Type: text/html", "set-cookie:b=2; Path=/x"});
    const CookieCase cases[] = {
        {"b", false, 0, "b=2; "},
        {"b", true, 0, "2"},
        {"a", true, 0, "1"},
        {"", false, 0, "a=1; b=2; "},
        {"", false, 2, "a=1; b=2"},
        {"zz", false, 0, "a=1; b=2; "},
        {"", false, 10, ""},
        {"", false, 99, ""},
        {"", false, -3, "a=1; b=2; "},
        {"b", false, 2, "b=2"},
    };
    for (const CookieCase& c : cases) {
        EXPECT_EQ(c.expected, LookupCookies(block, c.cookieName, c.valueOnly, c.trimEnd))
            << c.cookieName << " " << c.valueOnly << " " << c.trimEnd;
    }
    EXPECT_EQ("", LookupCookies(Block({"Content-Type: x"}), "a", true, 0));
    EXPECT_EQ("", LookupCookies("", "", false, 0));
    // A cookie without attributes ends at its own line.
    const std::string bare = Block({"Set-Cookie: c=3", "X-Other: q;r", "Set-Cookie: d=4; path=/"});
    EXPECT_EQ("c=3d=4; ", LookupCookies(bare, "", false, 0));
    EXPECT_EQ("3", LookupCookies(bare, "c", true, 0));
    EXPECT_EQ("c=3", LookupCookies(bare, "c", false, 0));
    // A piece without "=" has an empty name and so matches an empty name.
    EXPECT_EQ("bare; ", LookupCookies(Block({"Set-Cookie: a=1; x", "Set-Cookie: bare; x"}), "", false, 0));
    // Its value is the whole word: there is no "=" to step over.
    EXPECT_EQ("bare", LookupCookies(Block({"Set-Cookie: bare; x"}), "", true, 0));
    // Only header lines count, not the name inside a value.
    EXPECT_EQ("", LookupCookies(Block({"X-Note: Set-Cookie: e=5; x"}), "", false, 0));
}

}  // namespace
