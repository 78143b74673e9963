#include "CommandLine.h"

#include "Exceptions.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace {

constexpr char kVersion[] = MANDELBROT_VERSION;

constexpr char kDescription[] = "Shows a window whose button draws the Mandelbrot set.\n"
                                "\n"
                                "  --help     show this help and exit\n"
                                "  --version  show the version and exit\n";

}

namespace CommandLine {

OwnOption ownOption(std::string_view argument)
{
    if (argument == "--help")
        return OwnOption::Help;
    if (argument == "--version")
        return OwnOption::Version;
    return OwnOption::None;
}

std::string usageText(const PlatformOptions& platform)
{
    std::string text = std::string("Usage: ") + ProgramName + platform.synopsis + "\n" + kDescription;
    if (*platform.description != '\0')
        text += std::string("\n") + platform.description;
    return text;
}

std::string versionText() { return std::string(ProgramName) + " " + kVersion + "\n"; }

std::string refusalText(std::string_view argument)
{
    return std::string(ProgramName) + ": unknown argument '" + std::string(argument) + "'; try '" + ProgramName
        + " --help'\n";
}

void answerOwnOption(const char* argument, const PlatformOptions& platform)
{
    switch (ownOption(argument)) {
    case OwnOption::Help:
        std::fputs(usageText(platform).c_str(), stdout);
        std::exit(EXIT_SUCCESS);
    case OwnOption::Version:
        std::fputs(versionText().c_str(), stdout);
        std::exit(EXIT_SUCCESS);
    case OwnOption::None:
        break;
    }
}

void refuseArgument(const char* argument)
{
    std::fputs(refusalText(argument).c_str(), stderr);
    std::exit(ExitUsage);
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
