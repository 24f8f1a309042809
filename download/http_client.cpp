#include "download/http_client.h"

#include "download/byte_text.h"
#include "download/url_parts.h"

namespace {

constexpr int32_t kOpenTimeoutMs = 15000;
// The user agent's value begins with a blank, so that its header line reads
// "User-Agent: Mozilla/5.0 ..." with one blank after the colon.
const char kDefaultUserAgent[] = " Mozilla/5.0 (Windows NT 6.1; WOW64; rv:23.0) Gecko/20100101 Firefox/23.0";
// Add the header, or replace one of the same name. REPLACE | ADD_IF_NEW
// would mean the same on Windows, but Wine refuses that pair.
constexpr DWORD kAddOrReplace = WINHTTP_ADDREQ_FLAG_REPLACE | WINHTTP_ADDREQ_FLAG_ADD;

void CloseAndClear(HINTERNET& handle) {
    if (handle != nullptr) WinHttpCloseHandle(handle);
    handle = nullptr;
}

}  // namespace

HttpClient::HttpClient() { Initialize(); }

HttpClient::~HttpClient() { CallDestroy(); }

void HttpClient::Initialize() { supported = WinHttpCheckPlatform() != FALSE; }

void HttpClient::CallDestroy() { Close(); }

std::unique_ptr<HttpClient> HttpClient::CopyFrom() const {
    auto copy = std::make_unique<HttpClient>();
    copy->supported = supported;
    copy->proxyServer = proxyServer;
    copy->proxyUser = proxyUser;
    copy->proxyPassword = proxyPassword;
    copy->serverUser = serverUser;
    copy->serverPassword = serverPassword;
    copy->responseHeaders = responseHeaders;
    copy->responseBody = responseBody;
    return copy;
}

bool HttpClient::SetOption(uint32_t option, uint32_t value) {
    DWORD data = value;
    return request != nullptr && WinHttpSetOption(request, option, &data, sizeof data) != FALSE;
}

bool HttpClient::SetProxy(const std::string& server, const std::string& user, const std::string& password) {
    proxyServer = Cp936ToUtf16(server);
    proxyUser = Cp936ToUtf16(user);
    proxyPassword = Cp936ToUtf16(password);
    return supported;
}

bool HttpClient::SetTimeouts(int32_t milliseconds) {
    // Set on the request itself: a session's timeouts reach only the requests
    // opened after them, so set there they would leave this one on WinHTTP's
    // defaults (no limit on the name lookup). Wine waits for the response
    // head by the receive-response timeout alone (no limit by default), so
    // that one gets the same value.
    if (request == nullptr) return false;
    DWORD responseTimeout = static_cast<DWORD>(milliseconds);
    bool timeoutsSet = WinHttpSetTimeouts(request, milliseconds, milliseconds, milliseconds, milliseconds) != FALSE;
    bool responseSet = WinHttpSetOption(request, WINHTTP_OPTION_RECEIVE_RESPONSE_TIMEOUT, &responseTimeout,
                                        sizeof responseTimeout) != FALSE;
    return timeoutsSet && responseSet;
}

bool HttpClient::SetCredentials(const std::string& user, const std::string& password) {
    serverUser = Cp936ToUtf16(user);
    serverPassword = Cp936ToUtf16(password);
    return supported;
}

bool HttpClient::Open(const std::string& url, const std::string& method) {
    DWORD requestFlags = IsSecureUrl(url) ? WINHTTP_FLAG_SECURE : 0;
    if (session == nullptr) {
        DWORD access = proxyServer.empty() ? WINHTTP_ACCESS_TYPE_NO_PROXY : WINHTTP_ACCESS_TYPE_NAMED_PROXY;
        session = WinHttpOpen(nullptr, access, WideOrNull(proxyServer), WINHTTP_NO_PROXY_BYPASS, 0);
        if (session == nullptr) return false;
    }

    CloseAndClear(connection);
    // An empty host goes as null: WinHTTP then refuses the connection, while
    // Wine would accept an empty string.
    std::wstring host = Cp936ToUtf16(ParseUrlHost(url));
    connection = WinHttpConnect(session, WideOrNull(host), static_cast<INTERNET_PORT>(ParseUrlPort(url)), 0);
    if (connection == nullptr) {
        CloseAndClear(session);
        return false;
    }

    CloseAndClear(request);
    std::wstring verb = Cp936ToUtf16(UppercaseText(method));
    std::wstring path = Cp936ToUtf16(ParseUrlPath(url));
    request = WinHttpOpenRequest(connection, WideOrNull(verb), WideOrNull(path), nullptr, WINHTTP_NO_REFERER,
                                 WINHTTP_DEFAULT_ACCEPT_TYPES, requestFlags);
    if (request == nullptr) {
        CloseAndClear(connection);
        CloseAndClear(session);
        return false;
    }

    SetTimeouts(kOpenTimeoutMs);
    SetDefaultHeaders();
    return supported;
}

void HttpClient::SetDefaultHeaders(const std::optional<std::string>& cookie,
                                   const std::optional<std::string>& referer,
                                   const std::optional<std::string>& userAgent) {
    AddHeader("Accept", "*/*");
    AddHeader("User-Agent", userAgent.value_or(kDefaultUserAgent));
    if (cookie) AddHeader("Cookie", *cookie);
    if (referer) AddHeader("Referer", *referer);
}

bool HttpClient::AddHeader(const std::string& name, const std::string& value) {
    if (request == nullptr) return false;
    std::wstring line = Cp936ToUtf16(JoinTexts({name, ":", value}));
    return WinHttpAddRequestHeaders(request, WideOrNull(line), static_cast<DWORD>(-1), kAddOrReplace) != FALSE;
}

bool HttpClient::Close() {
    CloseAndClear(request);
    CloseAndClear(connection);
    CloseAndClear(session);
    proxyServer.clear();
    proxyUser.clear();
    proxyPassword.clear();
    serverUser.clear();
    serverPassword.clear();
    responseHeaders.clear();
    responseBody.clear();
    return supported;
}
