#include "TApplication.h"

#include "CommandLine.h"
#include "FormReader.h"
#include "Page.h"
#include "StoredLayout.h"
#include "TButton.h"
#include "TForm.h"

#include <emscripten.h>

#include <cstdio>
#include <exception>
#include <string>
#include <typeinfo>

// The worker's own event loop delivers the page's messages: nothing to keep.
struct TApplication::Platform { };

namespace {

TApplication g_application;

}

TApplication* const Application = &g_application;

TApplication::TApplication() = default;

TApplication::~TApplication() { Finalize(); }

void TApplication::Finalize() { m_forms.clear(); }

// A page has no command line: the program starts as it would with none.
void TApplication::Initialize(int& /*argc*/, char** /*argv*/) { Initialize(); }

void TApplication::Initialize() { }

// Each stored layout lies beside the program on the server, as its name
// followed by .ui. An error that stops the start-up is shown on the page as
// it is thrown: an exception that leaves main() in a worker reaches no
// std::terminate() to report it.
void TApplication::LoadLayout(TForm& form, const PublishedClass* published)
{
    const bool derivedClass = typeid(form) != typeid(TForm);
    try {
        LoadStoredLayout(
            published, derivedClass ? typeid(form).name() : "TForm", derivedClass,
            [](const std::string& name) { return Page::loadFile(name + ".ui"); },
            [&form](const PublishedClass& publishedClass, std::string_view layout, const std::string& name) {
                FormReader::read(form, publishedClass, layout, name);
            });
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", ProgramName, error.what());
        Page::showError(error.what());
        throw;
    }
}

void TApplication::adopt(std::unique_ptr<TForm> form) { m_forms.push_back(std::move(form)); }

// The worker's event loop runs on once main() has gone, until the page
// closes: the page's messages come to the functions below.
void TApplication::Run()
{
    if (MainForm() == nullptr)
        return;
    MainForm()->Show();
    emscripten_exit_with_live_runtime();
}

void TApplication::ShowException(const std::exception& error) const
{
    std::fprintf(stderr, "%s: %s\n", ProgramName, error.what());
    Page::showError(error.what());
}

// What the page posts: a press of a button, and the size the browser gives a
// form's client area. Whatever a handler has drawn and not yet flushed is
// shown once it returns, as the event loop would.
extern "C" EMSCRIPTEN_KEEPALIVE void mandelbrot_click(int id)
{
    if (auto* button = dynamic_cast<TButton*>(Page::component(id)))
        button->Click();
    Page::paintScheduled();
}

extern "C" EMSCRIPTEN_KEEPALIVE void mandelbrot_client_size(int id, int width, int height)
{
    if (auto* form = dynamic_cast<TForm*>(Page::component(id)))
        form->SetClientSize(width, height);
    Page::paintScheduled();
}
