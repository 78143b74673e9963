/*
 * Answers the program's own options and words its error messages. An argument is first classified
 * by exact match, then its text is built, written and the process ended; only an argument that is
 * neither option lets answerOwnOption return to its caller. Answers go to standard output,
 * refusals and errors to standard error.
 */
#include "CommandLine.h"

#include "Exceptions.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

namespace {

constexpr char kVersion[] = MANDELBROT_VERSION;

constexpr char kDescription[] = "Shows a window whose button draws the Mandelbrot set.\n"
                                "\n"
                                "  --help     show this help and exit\n"
                                "  --version  show the version and exit\n";

// An answer that did not reach its reader (a full disk, a closed pipe) is no
// answer: the exit code says so.
[[noreturn]] void answerAndExit(const std::string& text)
{
    // fputs may only fill the buffer, so the flush is what brings a write error out here, while
    // the exit code can still change.
    if (std::fputs(text.c_str(), stdout) < 0 || std::fflush(stdout) != 0)
        CommandLine::reportAndExit((std::string("cannot write the answer: ") + std::strerror(errno)).c_str());
    std::exit(EXIT_SUCCESS);
}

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
    // The synopsis follows the name directly, so a non-empty one must bring its own leading space.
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
        // No break is needed, as answerAndExit does not return.
        answerAndExit(usageText(platform));
    case OwnOption::Version:
        answerAndExit(versionText());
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
    // _Exit skips static destructors and atexit handlers, so no further program code runs after a
    // failure.
    std::_Exit(EXIT_FAILURE);
}

std::string uncaughtExceptionText()
{
    try {
        // With no current exception the pointer is null, and control falls through to
        // UnknownErrorText.
        if (const auto error = std::current_exception())
            std::rethrow_exception(error);
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
    }
    return UnknownErrorText;
}

void reportUncaughtException() { reportAndExit(uncaughtExceptionText().c_str()); }

}
