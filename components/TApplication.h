#pragma once

#include "TForm.h"

#include <exception>
#include <memory>
#include <vector>

class QApplication;

// When true, a form class derived from TForm can only be created from a
// stored layout of its own.
extern bool RequireDerivedFormResource;

// The application object: starts the platform, creates forms from their
// stored layouts (the first becomes the main form), and runs the event loop
// until the main form closes. It owns every form it created.
class TApplication {
public:
    TApplication();
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // Starts the platform and takes the icon MAINICON as every window's icon.
    void Initialize();

    // Builds a Form from the stored layout named after its class, in capitals.
    // Throws EResNotFound if there is none and RequireDerivedFormResource is
    // set, or EReadError if the layout names something that does not exist.
    template <typename Form>
    void CreateForm(Form*& reference)
    {
        auto form = std::make_unique<Form>();
        LoadLayout(*form);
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
    static void LoadLayout(TForm& form);
    void adopt(std::unique_ptr<TForm> form);

    std::unique_ptr<QApplication> m_application;
    std::vector<std::unique_ptr<TForm>> m_forms;
};

extern TApplication* const Application;
