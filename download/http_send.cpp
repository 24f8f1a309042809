// HttpClient::Send: the request goes out with its body, the response comes
// in, and its raw headers are kept for the header lookups.

#include <array>
#include <cstring>

#include "download/http_client.h"
#include "download/progress_math.h"
#include "download/progress_monitor.h"

namespace {

constexpr size_t kSendBlockSize = 2048;

}  // namespace

void HttpClient::SetCredentialsOnRequest(DWORD target, const std::wstring& user, const std::wstring& password) {
    // An absent password goes as an empty string: Wine refuses a null one.
    WinHttpSetCredentials(request, target, WINHTTP_AUTH_SCHEME_BASIC, user.c_str(), password.c_str(), nullptr);
}

bool HttpClient::Send(const ByteArray& body, TransferProgressRoutine progress, int32_t routineValue) {
    responseHeaders.clear();
    responseBody.clear();
    if (!proxyUser.empty()) SetCredentialsOnRequest(WINHTTP_AUTH_TARGET_PROXY, proxyUser, proxyPassword);
    if (!serverUser.empty()) SetCredentialsOnRequest(WINHTTP_AUTH_TARGET_SERVER, serverUser, serverPassword);

    // The head (length mod 2048 bytes) travels with the request, so that
    // every later write is one whole block.
    const DWORD length = static_cast<DWORD>(body.size());
    const DWORD headLength = length % kSendBlockSize;
    ByteArray head(body.begin(), body.begin() + headLength);
    if (!WinHttpSendRequest(request, WINHTTP_NO_ADDITIONAL_HEADERS, static_cast<DWORD>(-1),
                            head.empty() ? WINHTTP_NO_REQUEST_DATA : head.data(), headLength, length, 0)) {
        return false;
    }

    SendProgressBlock* block = nullptr;
    int64_t previousTime = 0;
    if (progress != nullptr) {
        auto newBlock = std::make_unique<SendProgressBlock>();
        newBlock->progressRoutine = progress;
        newBlock->routineValue = routineValue;
        newBlock->total = static_cast<int32_t>(length);
        newBlock->doneAtEnd = length;
        newBlock->transferThreadId = GetCurrentThreadId();
        previousTime = CurrentFileTime();
        block = StartSendProgressMonitor(std::move(newBlock));
    }

    int64_t elapsedCount = 0;
    std::array<unsigned char, kSendBlockSize> blockBytes;
    for (size_t offset = headLength; offset < length; offset += kSendBlockSize) {
        if (block != nullptr) {
            int64_t now = CurrentFileTime();
            elapsedCount = AddBlockElapsed(elapsedCount, previousTime, now);
            block->done = static_cast<int64_t>(offset);
            block->elapsed = elapsedCount;
            previousTime = now;
        }
        std::memcpy(blockBytes.data(), body.data() + offset, kSendBlockSize);
        DWORD written = 0;
        WinHttpWriteData(request, blockBytes.data(), kSendBlockSize, &written);
    }
    // The sender's last touch of the block: the monitor may free it now.
    if (block != nullptr) block->done = kTransferEndMarker;

    WinHttpReceiveResponse(request, nullptr);
    ReceiveHeaders();
    return supported;
}

void HttpClient::ReceiveHeaders() {
    DWORD size = 0;
    DWORD index = 0;
    WinHttpQueryHeaders(request, WINHTTP_QUERY_RAW_HEADERS_CRLF, WINHTTP_HEADER_NAME_BY_INDEX,
                        WINHTTP_NO_OUTPUT_BUFFER, &size, &index);
    responseHeaders.assign(size, 0);
    index = 0;
    WinHttpQueryHeaders(request, WINHTTP_QUERY_RAW_HEADERS_CRLF, WINHTTP_HEADER_NAME_BY_INDEX,
                        responseHeaders.empty() ? WINHTTP_NO_OUTPUT_BUFFER : responseHeaders.data(), &size,
                        &index);
}
