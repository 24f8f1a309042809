#include "download/header_lookup.h"

#include <vector>

#include "download/byte_text.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The block's lines without their CR LF (a lone LF also ends a line).
std::vector<std::string> SplitLines(const std::string& block) {
    std::vector<std::string> lines;
    size_t begin = 0;
    while (begin < block.size()) {
        size_t end = block.find('\n', begin);
        if (end == std::string::npos) end = block.size();
        size_t stop = end;
        if (stop > begin && block[stop - 1] == '\r') --stop;
        lines.push_back(block.substr(begin, stop - begin));
        begin = end + 1;
    }
    return lines;
}

// The line's value when it is a header of that name.
std::optional<std::string> ValueOfLine(const std::string& line, const std::string& name) {
    if (name.empty() || line.size() <= name.size() || line[name.size()] != ':') return std::nullopt;
    if (FindText(TakeTextLeft(line, static_cast<int32_t>(name.size())), name, 1, true) != 1) return std::nullopt;
    size_t begin = name.size() + 1;
    while (begin < line.size() && IsBlank(line[begin])) ++begin;
    size_t end = line.size();
    while (end > begin && IsBlank(line[end - 1])) --end;
    return line.substr(begin, end - begin);
}

std::vector<std::string> ValuesOf(const std::string& block, const std::string& name) {
    std::vector<std::string> values;
    for (const std::string& line : SplitLines(block)) {
        if (auto value = ValueOfLine(line, name)) values.push_back(*value);
    }
    return values;
}

std::string CutEnd(const std::string& text, int32_t trimEnd) {
    if (trimEnd <= 0) return text;
    return TakeTextLeft(text, CountTextBytes(text) - trimEnd);
}

}  // namespace

std::optional<std::string> FindHeaderValue(const std::string& block, const std::string& name) {
    for (const std::string& line : SplitLines(block)) {
        if (auto value = ValueOfLine(line, name)) return value;
    }
    return std::nullopt;
}

std::string LookupHeader(const std::string& block, const std::string& name) {
    if (name.empty()) return block;
    return FindHeaderValue(block, name).value_or(block);
}

std::string LookupLocation(const std::string& block) { return FindHeaderValue(block, "Location").value_or(""); }

std::string LookupCookies(const std::string& block, const std::string& cookieName, bool valueOnly,
                          int32_t trimEnd) {
    std::string collected;
    for (const std::string& value : ValuesOf(block, "Set-Cookie")) {
        int32_t semicolon = FindText(value, ";");
        std::string piece = semicolon == -1 ? value : TakeTextLeft(value, semicolon + 1);
        int32_t equals = FindText(piece, "=");
        std::string pieceName = equals == -1 ? std::string() : TakeTextLeft(piece, equals - 1);
        if (pieceName != cookieName) {
            collected += piece;
            continue;
        }
        if (valueOnly) {
            int32_t valueEnd = semicolon == -1 ? CountTextBytes(value) + 1 : semicolon;
            int32_t valueStart = equals == -1 ? 1 : equals + 1;
            piece = TakeTextMiddle(piece, valueStart, valueEnd - valueStart);
        }
        return CutEnd(piece, trimEnd);
    }
    return CutEnd(collected, trimEnd);
}
