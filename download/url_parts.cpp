#include "download/url_parts.h"

#include "download/byte_text.h"

namespace {

// Byte position where the host begins: behind "http://" or "https://" in
// any letter case, else at the start.
int32_t HostStart(const std::string& url) {
    std::string lowered = LowercaseText(url);
    if (TakeTextLeft(lowered, 7) == "http://") return 8;
    if (TakeTextLeft(lowered, 8) == "https://") return 9;
    return 1;
}

}  // namespace

bool IsSecureUrl(const std::string& url) { return LowercaseText(TakeTextLeft(url, 5)) == "https"; }

std::string ParseUrlHost(const std::string& url, bool keepPort) {
    std::string lowered = LowercaseText(url);
    int32_t start = HostStart(lowered);
    int32_t slash = FindText(lowered, "/", start);
    int32_t length = slash == -1 ? CountTextBytes(lowered) : slash - start;
    std::string host = TakeTextMiddle(lowered, start, length);
    if (!keepPort) {
        int32_t colon = FindText(host, ":");
        if (colon != -1) host = TakeTextLeft(host, colon - 1);
    }
    return LowercaseText(host);
}

int32_t ParseUrlPort(const std::string& url) {
    std::string hostAndPort = ParseUrlHost(url, true);
    int32_t colon = FindText(hostAndPort, ":");
    if (colon == -1) return IsSecureUrl(url) ? 443 : 80;
    return TextToInteger(TakeTextMiddle(hostAndPort, colon + 1, CountTextBytes(hostAndPort)));
}

std::string ParseUrlPath(const std::string& url) {
    int32_t slash = FindText(url, "/", HostStart(url));
    if (slash == -1) return "/";
    return TakeTextMiddle(url, slash, CountTextBytes(url));
}
