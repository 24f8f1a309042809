#include "app/framework/random.h"

#include <windows.h>

#include <random>

namespace {

std::mt19937& Generator() {
    thread_local std::mt19937 generator(static_cast<unsigned>(GetTickCount()));
    return generator;
}

}  // namespace

int RandomInteger(int low, int high) { return std::uniform_int_distribution<int>(low, high)(Generator()); }

void ReseedRandom() {
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    std::seed_seq seed{static_cast<unsigned>(counter.LowPart), static_cast<unsigned>(counter.HighPart)};
    Generator().seed(seed);
}
