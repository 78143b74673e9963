#pragma once

#include <QString>

#include <functional>
#include <vector>

// What the programs that drive the program from outside share: a test that
// cannot go on, and a list of cases run in order with each one's result.

// How long a driver waits for the program, or for a tool it runs, before
// it gives up.
constexpr int kDriverTimeoutMs = 20'000;

// Says why on standard error and ends the test with exit code 1.
[[noreturn]] void failTest(const QString& what);

struct DriverCase {
    const char* name;
    // Empty when the case passed, else what went wrong.
    std::function<QString()> run;
};

// Runs the cases in order, prints PASS or FAIL for each as it ends and then
// the counts; returns the exit code: 0 only if every case passed.
int reportCases(const std::vector<DriverCase>& cases);
