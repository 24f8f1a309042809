#pragma once
// Lookups in a response's raw header block: the status line, then one
// "Name: value" line per header, every line ended by CR LF (or by LF alone:
// Wine hands the lines on as the server sent them). A header name matches
// only at the start of a line, directly followed by ":", in any letter case;
// its value starts after the colon and any blanks or tabs and ends before the
// line's end and any trailing blanks or tabs. Texts are code page 936. Pure
// logic.

#include <cstdint>
#include <optional>
#include <string>

// The value of the first header of that name, or nothing.
std::optional<std::string> FindHeaderValue(const std::string& block, const std::string& name);

// The value of the named header; the whole block when the name is empty or
// no header has it.
std::string LookupHeader(const std::string& block, const std::string& name);

// The value of the first "Location" header, or an empty text.
std::string LookupLocation(const std::string& block);

// The cookies of the "Set-Cookie" headers. Each header gives one piece: its
// value up to and including the first ";" and the byte behind it, or up to
// the line's end when the value has no ";". The first piece whose name (the
// bytes before its "=") equals cookieName is returned alone, with valueOnly
// just the bytes between its "=" and its ";" (the bytes before the ";" when
// it has no "="); without such a piece all the other pieces are returned
// joined in header order. trimEnd bytes are cut off the end of what is
// returned (all of it at or above its length; a negative trimEnd cuts
// nothing).
std::string LookupCookies(const std::string& block, const std::string& cookieName, bool valueOnly,
                          int32_t trimEnd);
