#pragma once

#include <string>
#include <string_view>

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

// What the program ends with after refusing an argument.
inline constexpr int ExitUsage = 2;

// The texts of the answers, for a platform that shows them in a window of
// its own, having no terminal.
enum class OwnOption { None, Help, Version };
OwnOption ownOption(std::string_view argument);
std::string usageText(const PlatformOptions& platform);
std::string versionText();
std::string refusalText(std::string_view argument);

// Answers --help and --version on the standard output and ends the program,
// with a failure if the answer could not be written; returns on anything else.
void answerOwnOption(const char* argument, const PlatformOptions& platform);
// An argument neither the program nor its platform takes: exit code 2.
[[noreturn]] void refuseArgument(const char* argument);
// One line on the standard error, then the program ends at once with a
// failure.
[[noreturn]] void reportAndExit(const char* what);
// What the error nothing else caught says, for std::set_terminate.
std::string uncaughtExceptionText();
// For std::set_terminate: an error nothing else caught ends the program with
// one line, not a core dump.
[[noreturn]] void reportUncaughtException();

}
