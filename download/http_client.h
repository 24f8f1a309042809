#pragma once
// The download facility's HTTP client over WinHTTP, synchronous. One object
// serves one download on one thread: Open a URL, Send the request, then read
// the response body into a file (DownloadToFile) or into memory, and look up
// its headers. Texts are code page 936; every text handed to WinHTTP or to
// the file system is converted with Cp936ToUtf16. Failures come back as
// false or empty results; nothing is reported otherwise.
//
// The virtual operations are declared in the order of the class's method
// table: the destructor (Finalize), CopyFrom, the settings, Open, the
// request headers, Send, the response readers, Close.

#include <windows.h>
#include <winhttp.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "download/progress_block.h"
#include "download/text_codec.h"

class HttpClient {
public:
    // Runs Initialize: records whether WinHTTP is supported here.
    HttpClient();
    // Finalize: closes the handles and releases the buffers (through
    // CallDestroy, which runs Close).
    virtual ~HttpClient();

    // A new client with the same settings and response data but no handles:
    // the source's handles stay the source's, so that none is ever closed
    // twice; the copy opens its own. Nothing in the program copies a client.
    virtual std::unique_ptr<HttpClient> CopyFrom() const;

    // WinHttpSetOption on the request with a 32-bit value; false without a
    // request.
    virtual bool SetOption(uint32_t option, uint32_t value);
    // The proxy for the next session that Open makes, and the proxy
    // credentials of every later Send. Returns whether WinHTTP is supported.
    virtual bool SetProxy(const std::string& server, const std::string& user = {},
                          const std::string& password = {});
    // The resolve, connect, send and receive timeouts of the open request,
    // and the time it waits for the response head; false without a request.
    virtual bool SetTimeouts(int32_t milliseconds);
    // The server credentials of every later Send. Returns whether WinHTTP is
    // supported.
    virtual bool SetCredentials(const std::string& user, const std::string& password);
    // Opens a session (or reuses the one there is), a connection to the
    // URL's host and port, and a request for its path with the method
    // (upper-cased), then sets 15000 ms timeouts and the default headers.
    // Returns whether WinHTTP is supported when the request was made, else
    // false, leaving no session or connection open after a failed step.
    virtual bool Open(const std::string& url, const std::string& method);
    // "Accept: */*" and the user agent (the program's default unless one is
    // given), then a cookie and a referer when given; a given text is used
    // even when empty.
    virtual void SetDefaultHeaders(const std::optional<std::string>& cookie = std::nullopt,
                                   const std::optional<std::string>& referer = std::nullopt,
                                   const std::optional<std::string>& userAgent = std::nullopt);
    // Adds the line name + ":" + value to the request, replacing a header of
    // that name; false without a request.
    virtual bool AddHeader(const std::string& name, const std::string& value);
    // Sends the request with the body (its first length mod 2048 bytes go
    // with the request, the rest follows in blocks of 2048 bytes),
    // receives the response and keeps its raw headers. With a progress
    // routine a SendProgressMonitor reports the sending. Returns false when
    // the request could not be sent, else whether WinHTTP is supported.
    virtual bool Send(const ByteArray& body = ByteArray(), TransferProgressRoutine progress = nullptr,
                      int32_t routineValue = 0);
    // Writes the response body to folder + fileName when the folder exists,
    // the response announces a "Content-Length" of at least one whole byte
    // and the file can be created; a "\" is appended to the caller's folder
    // text when it lacks one. With a progress routine a ProgressMonitor
    // reports the transfer. Returns whether the whole announced length
    // reached the file.
    virtual bool DownloadToFile(std::string& folder, const std::string& fileName,
                                TransferProgressRoutine progress = nullptr, int32_t routineValue = 0);
    // The whole response body, read once and kept until the next Send or
    // Close.
    virtual ByteArray GetResponseBody();
    // The body decoded as UTF-8, in code page 936, up to its first zero byte.
    virtual std::string GetResponseText();
    // The cookies that the response sets (see LookupCookies).
    virtual std::string GetCookies(const std::string& cookieName = {}, bool valueOnly = false,
                                   int32_t trimEnd = 0);
    // The "Location" header's value, or an empty text.
    virtual std::string GetLocation();
    // A response header's value; the whole header block when the name is
    // empty or no header has it.
    virtual std::string GetHeader(const std::string& headerName = {});
    // Closes the request, connection and session and empties every buffer.
    // Returns whether WinHTTP is supported; the client can be opened again.
    virtual bool Close();

    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

private:
    void Initialize();
    void CallDestroy();
    // The response's raw header block in code page 936.
    std::string HeaderBlock() const;
    void SetCredentialsOnRequest(DWORD target, const std::wstring& user, const std::wstring& password);
    void ReceiveHeaders();

    bool supported = false;
    // Settings: UTF-16 texts, empty when not set.
    std::wstring proxyServer;
    std::wstring proxyUser;
    std::wstring proxyPassword;
    std::wstring serverUser;
    std::wstring serverPassword;
    // The raw response headers as WinHTTP gives them (UTF-16 bytes).
    ByteArray responseHeaders;
    // The response body once a reader has read it.
    ByteArray responseBody;
    HINTERNET session = nullptr;
    HINTERNET connection = nullptr;
    HINTERNET request = nullptr;
};
