// The main of every test program. scripts/in-wine, through which ctest runs
// them, sets NOVEL_TEST_ENVIRONMENT after it has pointed the program at the
// build's own prefix and the tests' own display. Started any other way, with
// the environment of a person's shell, a test would open its windows on
// their screen: it refuses before it opens any.
#include <cstdio>
#include <cstdlib>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (std::getenv("NOVEL_TEST_ENVIRONMENT") == nullptr) {
        std::fprintf(stderr, "test: not started through scripts/in-wine; run the tests with scripts/test\n");
        return 1;
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
