#pragma once
// A recorder for test programs that put a recording namespace in front of
// the GDI+ flat API (see gdiplus/flat_api.h). Each recording function calls
// Record with its name and the values it was passed, and returns the status
// that the test set for it (Ok unless told otherwise).
//
// Values are kept as texts so one list holds every type: integers, enums,
// handles and other pointers as decimal numbers (a null pointer is "0"),
// floats in shortest round-trip form, strings as they are. Tests build the
// expected values with the same LogValue.
#include <cstdint>
#include <cstdio>
#include <map>
#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

inline std::string LogValue(const std::string& text) { return text; }
inline std::string LogValue(const char* text) { return text == nullptr ? "0" : text; }

template <typename T>
std::string LogValue(const T& value) {
    if constexpr (std::is_pointer_v<T>) {
        return std::to_string(reinterpret_cast<uintptr_t>(value));
    } else if constexpr (std::is_floating_point_v<T>) {
        char text[32];
        std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
        return text;
    } else if constexpr (std::is_enum_v<T>) {
        return std::to_string(static_cast<long long>(value));
    } else {
        static_assert(std::is_integral_v<T>, "record integers, enums, floats, pointers or texts");
        if constexpr (std::is_signed_v<T>) return std::to_string(static_cast<long long>(value));
        else return std::to_string(static_cast<unsigned long long>(value));
    }
}

struct LoggedCall {
    std::string function;
    std::vector<std::string> values;

    bool operator==(const LoggedCall& other) const {
        return function == other.function && values == other.values;
    }
};

inline std::ostream& operator<<(std::ostream& out, const LoggedCall& call) {
    out << call.function << "(";
    for (size_t i = 0; i < call.values.size(); ++i) out << (i == 0 ? "" : ", ") << call.values[i];
    return out << ")";
}

// Builds an expected call: Call("GdipDeleteMatrix", handle).
template <typename... Values>
LoggedCall Call(const std::string& function, const Values&... values) {
    return LoggedCall{function, {LogValue(values)...}};
}

class CallLog {
public:
    template <typename... Values>
    void Record(const std::string& function, const Values&... values) {
        calls_.push_back(Call(function, values...));
    }

    const std::vector<LoggedCall>& Calls() const { return calls_; }

    // The names of the recorded calls, in order.
    std::vector<std::string> Functions() const {
        std::vector<std::string> names;
        for (const LoggedCall& call : calls_) names.push_back(call.function);
        return names;
    }

    // The recorded calls of one function, in order.
    std::vector<LoggedCall> CallsOf(const std::string& function) const {
        std::vector<LoggedCall> found;
        for (const LoggedCall& call : calls_) {
            if (call.function == function) found.push_back(call);
        }
        return found;
    }

    // The status a recording function returns from now on (an int so any
    // status enum fits); Ok (0) for functions never set.
    void SetResult(const std::string& function, int status) { results_[function] = status; }
    int ResultOf(const std::string& function) const {
        auto found = results_.find(function);
        return found == results_.end() ? 0 : found->second;
    }

    // Forgets the calls recorded so far; the results set stay.
    void Clear() { calls_.clear(); }

    // Forgets the calls and the results set.
    void Reset() {
        calls_.clear();
        results_.clear();
    }

private:
    std::vector<LoggedCall> calls_;
    std::map<std::string, int> results_;
};

// The one log of a test program.
inline CallLog& TheCallLog() {
    static CallLog log;
    return log;
}
