#include "TApplication.h"

#include "CommandLine.h"
#include "FormReader.h"
#include "StoredLayout.h"
#include "SystemLibrary.h"
#include "TForm.h"
#include "WideString.h"

#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

// The message loop needs nothing kept.
struct TApplication::Platform { };

namespace {

TApplication g_application;

// The Win32 form takes no options of its own but the help Windows programs
// answer: whatever else is there is the program's or refused.
constexpr char kHelpOption[] = "/?";
constexpr CommandLine::PlatformOptions kWin32Options { "", "/? shows this help too.\n" };

// A program with a window has no terminal to answer on: the answer comes in
// a message box, and the program ends when it is dismissed.
[[noreturn]] void showAndExit(const std::string& text, UINT icon, int exitCode)
{
    MessageBoxW(nullptr, toWide(text).c_str(), toWide(ProgramName).c_str(), MB_OK | icon);
    std::exit(exitCode);
}

// The first argument as the system keeps it, in UTF-16, whatever the code
// page of the narrow command line: empty if there is none.
std::string firstArgument()
{
    int count = 0;
    LPWSTR* const arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (arguments == nullptr)
        return {};
    std::string first = count >= 2 ? toUtf8(arguments[1]) : std::string();
    LocalFree(arguments);
    return first;
}

void answerCommandLine()
{
    const std::string argument = firstArgument();
    if (argument.empty())
        return;
    switch (argument == kHelpOption ? CommandLine::OwnOption::Help : CommandLine::ownOption(argument)) {
    case CommandLine::OwnOption::Help:
        showAndExit(CommandLine::usageText(kWin32Options), MB_ICONINFORMATION, EXIT_SUCCESS);
    case CommandLine::OwnOption::Version:
        showAndExit(CommandLine::versionText(), MB_ICONINFORMATION, EXIT_SUCCESS);
    case CommandLine::OwnOption::None:
        break;
    }
    showAndExit(CommandLine::refusalText(argument), MB_ICONERROR, CommandLine::ExitUsage);
}

// An error nothing caught (the system has no XML reader) ends the program
// with its one line, and with the same text in a box for a person, who has no
// terminal to read it on.
[[noreturn]] void reportUncaughtException()
{
    const std::string text = CommandLine::uncaughtExceptionText();
    std::fprintf(stderr, "%s: %s\n", ProgramName, text.c_str());
    std::fflush(stderr);
    MessageBoxW(nullptr, toWide(text).c_str(), toWide(ProgramName).c_str(), MB_OK | MB_ICONERROR);
    std::_Exit(EXIT_FAILURE);
}

}

TApplication* const Application = &g_application;

TApplication::TApplication() = default;

TApplication::~TApplication() { Finalize(); }

void TApplication::Finalize() { m_forms.clear(); }

// The command line is read from the system, in UTF-16.
void TApplication::Initialize(int& /*argc*/, char** /*argv*/)
{
    // Before the message box of an answer, which loads DLLs of its own.
    SystemLibrary::restrictSearchToSystemFolder();
    answerCommandLine();
    Initialize();
}

void TApplication::Initialize()
{
    SystemLibrary::restrictSearchToSystemFolder();
    std::set_terminate(reportUncaughtException);
    // The manifest asks for version 6 of the common controls: themed buttons.
    INITCOMMONCONTROLSEX controls { sizeof controls, ICC_STANDARD_CLASSES };
    InitCommonControlsEx(&controls);
}

void TApplication::LoadLayout(TForm& form, const PublishedClass* published)
{
    const bool derivedClass = typeid(form) != typeid(TForm);
    LoadStoredLayout(
        published, derivedClass ? typeid(form).name() : "TForm", derivedClass,
        [](const std::string& name) -> std::optional<std::string_view> {
            const HMODULE module = GetModuleHandleW(nullptr);
            const HRSRC resource = FindResourceW(module, toWide(name).c_str(), MAKEINTRESOURCEW(10)); // RT_RCDATA
            if (resource == nullptr)
                return std::nullopt;
            const auto* bytes = static_cast<const char*>(LockResource(LoadResource(module, resource)));
            return std::string_view(bytes, SizeofResource(module, resource));
        },
        [&form](const PublishedClass& publishedClass, std::string_view layout, const std::string& name) {
            FormReader::read(form, publishedClass, layout, name);
        });
}

void TApplication::adopt(std::unique_ptr<TForm> form)
{
    form->SetMain(m_forms.empty());
    m_forms.push_back(std::move(form));
}

void TApplication::Run()
{
    if (MainForm() == nullptr)
        return;
    MainForm()->Show();
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // Tab and Shift+Tab move the focus between the form's controls.
        if (IsDialogMessageW(MainForm()->Handle(), &message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    Finalize();
}

void TApplication::ShowException(const std::exception& error) const
{
    std::fprintf(stderr, "%s: %s\n", ProgramName, error.what());
    MessageBoxW(MainForm() != nullptr ? MainForm()->Handle() : nullptr, toWide(error.what()).c_str(),
        toWide(ProgramName).c_str(), MB_OK | MB_ICONERROR);
}
