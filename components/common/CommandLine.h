#pragma once

// The program's own name: it signs every message and names the program to the
// platform.
inline constexpr char ProgramName[] = "mandelbrot";

// What the program answers on its command line, whichever platform shows its
// window.
namespace CommandLine {

// What a platform adds to the usage text: the synopsis of the options it takes
// itself, and a paragraph about them (both may be empty).
struct PlatformOptions {
    const char* synopsis = "";
    const char* description = "";
};

// Answers --help and --version and ends the program; returns on anything else.
void answerOwnOption(const char* argument, const PlatformOptions& platform);
// An argument neither the program nor its platform takes: exit code 2.
[[noreturn]] void refuseArgument(const char* argument);
// One line on the standard error, then the program ends at once with a
// failure.
[[noreturn]] void reportAndExit(const char* what);
// For std::set_terminate: an error nothing else caught ends the program with
// one line, not a core dump.
[[noreturn]] void reportUncaughtException();

}
