#pragma once

#include "Published.h"
#include "StoredLayout.h"
#include "TForm.h"

#include <exception>
#include <memory>
#include <vector>

// The application object: starts the platform, creates forms from their
// stored layouts (the first becomes the main form), and runs the message
// loop until the main form closes. It owns every form it created.
class TApplication {
public:
    TApplication();
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // Starts the common controls; every window takes the icon MAINICON.
    // Answers --help and --version and refuses any other argument.
    void Initialize(int& argc, char** argv);
    // The same with no command line.
    void Initialize();

    // Builds a Form from the stored layout named after its class, in capitals:
    // an RCDATA resource of the program. Throws EResNotFound if there is none
    // and RequireDerivedFormResource is set, or EReadError if the layout cannot
    // be read as it stands.
    template <typename Form>
    void CreateForm(Form*& reference)
    {
        auto form = std::make_unique<Form>();
        LoadLayout(*form, Published<Form>());
        reference = form.get();
        adopt(std::move(form));
    }

    // Shows the main form and runs the message loop until it closes; then
    // finalizes.
    void Run();
    void Finalize();

    TForm* MainForm() const { return m_forms.empty() ? nullptr : m_forms.front().get(); }
    void ShowException(const std::exception& error) const;

private:
    static void LoadLayout(TForm& form, const PublishedClass* published);
    void adopt(std::unique_ptr<TForm> form);

    std::vector<std::unique_ptr<TForm>> m_forms;
};

extern TApplication* const Application;
