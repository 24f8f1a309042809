// A small program for the framework tests: registers exit routines that
// append to a file, then ends the way its arguments say.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/framework/runtime.h"

namespace {

std::string logPath;

void Append(const char* text) {
    if (FILE* file = std::fopen(logPath.c_str(), "ab")) {
        std::fputs(text, file);
        std::fclose(file);
    }
}

void First() { Append("1"); }
void Second() {
    Append("2");
    RegisterExitRoutine([] { Append("4"); });  // registered while exiting: still runs, last
}
void Third() { Append("3"); }

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    logPath = argv[argc - 1];
    InitRuntime();
    RegisterExitRoutine(First);
    RegisterExitRoutine(Second);
    RegisterExitRoutine(Third);
    if (std::strcmp(argv[1], "end") == 0) EndProgram(7);
    if (std::strcmp(argv[1], "fatal") == 0) RaiseRuntimeError(argc > 3 ? std::atoi(argv[2]) : 1);
    if (std::strcmp(argv[1], "alloc") == 0) RuntimeAlloc(static_cast<size_t>(-1) / 2);
    return 3;
}
