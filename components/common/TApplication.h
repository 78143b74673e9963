#pragma once

#include "Published.h"
#include "StoredLayout.h"

#include <exception>
#include <memory>
#include <vector>

class TForm;

// The application object: starts the platform, creates forms from their
// stored layouts (the first becomes the main form), and runs the platform's
// event loop until the main form closes. It owns every form it created. The
// one instance is Application. Each form of the component layer implements
// it over its platform.
class TApplication {
public:
    TApplication();
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // Starts the platform with the command line, which must outlive the
    // platform, and takes the icon MAINICON as every window's icon. Answers
    // --help and --version, and ends the program with a message where no
    // platform can start or the command line holds anything the platform
    // does not take.
    void Initialize(int& argc, char** argv);
    // The same with no command line but the program's name.
    void Initialize();

    // Builds a Form from the stored layout named after its class, in capitals.
    // Throws EResNotFound if there is none and RequireDerivedFormResource is
    // set, or EReadError if the layout cannot be read as it stands.
    template <typename Form>
    void CreateForm(Form*& reference)
    {
        auto form = std::make_unique<Form>();
        LoadLayout(*form, Published<Form>());
        reference = form.get();
        adopt(std::move(form));
    }

    // Shows the main form and runs the event loop until it closes; then
    // finalizes.
    void Run();
    // Frees every form, then the platform, while the platform's own state is
    // still there to free them against.
    void Finalize();

    TForm* MainForm() const { return m_forms.empty() ? nullptr : m_forms.front().get(); }
    void ShowException(const std::exception& error) const;

private:
    // What the platform keeps while it runs.
    struct Platform;

    static void LoadLayout(TForm& form, const PublishedClass* published);
    void adopt(std::unique_ptr<TForm> form);

    std::unique_ptr<Platform> m_platform;
    std::vector<std::unique_ptr<TForm>> m_forms;
};

extern TApplication* const Application;
