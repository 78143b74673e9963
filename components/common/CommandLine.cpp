#include "CommandLine.h"

#include "Exceptions.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

namespace {

constexpr char kVersion[] = MANDELBROT_VERSION;
// What command-line programs answer a usage they do not take with.
constexpr int kExitUsage = 2;

constexpr char kDescription[] = "Shows a window whose button draws the Mandelbrot set.\n"
                                "\n"
                                "  --help     show this help and exit\n"
                                "  --version  show the version and exit\n";

void printUsage(const CommandLine::PlatformOptions& platform)
{
    std::printf("Usage: %s%s\n%s", ProgramName, platform.synopsis, kDescription);
    if (*platform.description != '\0')
        std::printf("\n%s", platform.description);
}

}

namespace CommandLine {

void answerOwnOption(const char* argument, const PlatformOptions& platform)
{
    if (std::strcmp(argument, "--help") == 0) {
        printUsage(platform);
        std::exit(EXIT_SUCCESS);
    }
    if (std::strcmp(argument, "--version") == 0) {
        std::printf("%s %s\n", ProgramName, kVersion);
        std::exit(EXIT_SUCCESS);
    }
}

void refuseArgument(const char* argument)
{
    std::fprintf(stderr, "%s: unknown argument '%s'; try '%s --help'\n", ProgramName, argument, ProgramName);
    std::exit(kExitUsage);
}

void reportAndExit(const char* what)
{
    std::fprintf(stderr, "%s: %s\n", ProgramName, what);
    std::_Exit(EXIT_FAILURE);
}

void reportUncaughtException()
{
    try {
        if (const auto error = std::current_exception())
            std::rethrow_exception(error);
    } catch (const std::exception& error) {
        reportAndExit(error.what());
    } catch (...) {
    }
    reportAndExit(UnknownErrorText);
}

}
