// The response readers of HttpClient: the body as bytes or text, and the
// lookups in the raw header block that Send kept.

#include <array>

#include "download/header_lookup.h"
#include "download/http_client.h"

namespace {

constexpr DWORD kBodyReadSize = 10240;

}  // namespace

ByteArray HttpClient::GetResponseBody() {
    if (responseBody.empty() && request != nullptr) {
        std::array<unsigned char, kBodyReadSize> buffer;
        for (;;) {
            // Wine leaves the count alone when the read fails.
            DWORD count = 0;
            if (!WinHttpReadData(request, buffer.data(), kBodyReadSize, &count) || count == 0) break;
            responseBody.insert(responseBody.end(), buffer.begin(), buffer.begin() + count);
        }
    }
    return responseBody;
}

std::string HttpClient::GetResponseText() { return Utf8ToCp936(GetResponseBody()); }

std::string HttpClient::HeaderBlock() const { return Utf16BytesToCp936(responseHeaders); }

std::string HttpClient::GetCookies(const std::string& cookieName, bool valueOnly, int32_t trimEnd) {
    return LookupCookies(HeaderBlock(), cookieName, valueOnly, trimEnd);
}

std::string HttpClient::GetLocation() { return LookupLocation(HeaderBlock()); }

std::string HttpClient::GetHeader(const std::string& headerName) { return LookupHeader(HeaderBlock(), headerName); }
