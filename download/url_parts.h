#pragma once
// The parts of a download address: whether it is secure, its host, port and
// path. Addresses are code page 936 texts; a missing "http://" or "https://"
// means the address begins with its host. Pure logic.

#include <cstdint>
#include <string>

// Whether the address's first five bytes, lowered, read "https".
bool IsSecureUrl(const std::string& url);

// The host, lowered; with keepPort the ":port" behind it stays. The host runs
// up to the first "/" after the scheme, or to the end of the address.
std::string ParseUrlHost(const std::string& url, bool keepPort = false);

// The number after the host's ":" (0 when no digit follows), else 443 for a
// secure address and 80 for any other.
int32_t ParseUrlPort(const std::string& url);

// Everything from the first "/" after the host, letter case and query kept;
// "/" when there is none.
std::string ParseUrlPath(const std::string& url);
