#include "TApplication.h"

#include "CommandLine.h"
#include "FormReader.h"
#include "StoredLayout.h"
#include "TForm.h"
#include "WideString.h"

#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

// The message loop needs nothing kept.
struct TApplication::Platform { };

namespace {

TApplication g_application;

// The Win32 form takes no options of its own: whatever is there is the
// program's or refused.
void answerCommandLine(int argc, char** argv)
{
    if (argc < 2)
        return;
    CommandLine::answerOwnOption(argv[1], {});
    CommandLine::refuseArgument(argv[1]);
}

}

TApplication* const Application = &g_application;

TApplication::TApplication() = default;

TApplication::~TApplication()
{
    Finalize();
}

void TApplication::Finalize()
{
    m_forms.clear();
}

void TApplication::Initialize(int& argc, char** argv)
{
    answerCommandLine(argc, argv);
    Initialize();
}

void TApplication::Initialize()
{
    std::set_terminate(CommandLine::reportUncaughtException);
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
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    Finalize();
}

void TApplication::ShowException(const std::exception& error) const
{
    std::fprintf(stderr, "%s: %s\n", ProgramName, error.what());
    MessageBoxW(MainForm() != nullptr ? MainForm()->Handle() : nullptr, toWide(error.what()).c_str(), toWide(ProgramName).c_str(),
        MB_OK | MB_ICONERROR);
}
