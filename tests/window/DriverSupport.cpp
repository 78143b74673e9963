/*
 * Counts a failed case and goes on to the next, whereas failTest ends the whole process at once.
 */
#include "DriverSupport.h"

#include <cstdio>
#include <cstdlib>

void failTest(const QString& what)
{
    std::fprintf(stderr, "FAIL: %s\n", qPrintable(what));
    std::exit(1);
}

int reportCases(const std::vector<DriverCase>& cases)
{
    int passed = 0;
    int failed = 0;
    for (const DriverCase& testCase : cases) {
        const QString failure = testCase.run();
        if (failure.isEmpty()) {
            ++passed;
            std::printf("PASS: %s\n", testCase.name);
        } else {
            ++failed;
            std::printf("FAIL: %s: %s\n", testCase.name, qPrintable(failure));
        }
        // Flushed after each case, so that the lines already printed survive a crash in a later
        // one.
        std::fflush(stdout);
    }
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
