#include "TApplication.h"

#include "AccessibleControl.h"
#include "CommandLine.h"
#include "FormReader.h"
#include "StartUpMessages.h"
#include "StoredLayout.h"
#include "TForm.h"
#include "WaylandConfigures.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QMessageBox>

#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <typeinfo>

namespace {

constexpr CommandLine::PlatformOptions kQtOptions { " [Qt options]",
    "Qt's standard options are understood, among them -platform NAME,\n"
    "-display DISPLAY (X11), -style STYLE and -reverse.\n" };

// Answered before any platform starts, so that they work without a display.
void answerOwnOptions(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        CommandLine::answerOwnOption(argv[i], kQtOptions);
}

// Qt has taken out of the command line every option it knows.
void refuseOtherArguments(int argc, char** argv)
{
    if (argc >= 2)
        CommandLine::refuseArgument(argv[1]);
}

// The build decides the sizes; each image tells its own.
QIcon mainIcon()
{
    QIcon icon;
    const QDir folder(QStringLiteral(":/MAINICON"));
    for (const QString& name : folder.entryList(QDir::Files))
        icon.addFile(folder.filePath(name));
    return icon;
}

}

struct TApplication::Platform {
    Platform(int& argc, char** argv)
        : application(argc, argv)
    {
    }

    QApplication application;
};

// Never destroyed by the exit handlers. When the platform itself ends the
// process (Qt's X11 plugin calls exit() once the X server has gone), the forms
// must not then be torn down against a platform, and Qt's global state, that
// are already gone. On a normal end Run() frees them, and then the platform.
TApplication* const Application = new TApplication;

TApplication::TApplication() = default;

TApplication::~TApplication() = default;

void TApplication::Finalize()
{
    m_forms.clear();
    m_platform.reset();
}

void TApplication::Initialize()
{
    static char programName[sizeof(ProgramName)] {};
    std::memcpy(programName, ProgramName, sizeof(ProgramName));
    static int argumentCount = 1;
    static char* arguments[] = { programName, nullptr };
    Initialize(argumentCount, arguments);
}

void TApplication::Initialize(int& argc, char** argv)
{
    std::set_terminate(CommandLine::reportUncaughtException);
    answerOwnOptions(argc, argv);
    StartUpMessages::Hold();
    m_platform = std::make_unique<Platform>(argc, argv);
    refuseOtherArguments(argc, argv);
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        WaylandConfigures::Watch();
    QApplication::setApplicationName(QLatin1String(ProgramName));
    QGuiApplication::setDesktopFileName(QStringLiteral(MANDELBROT_APP_ID));
    QApplication::setWindowIcon(mainIcon());
    QAccessible::installFactory(AccessibleControl::Create);
}

void TApplication::LoadLayout(TForm& form, const PublishedClass* published)
{
    // A class that publishes nothing still has its meta-object's name.
    LoadStoredLayout(
        published, form.metaObject()->className(), typeid(form) != typeid(TForm),
        [](const std::string& name) {
            auto layout = std::make_unique<QFile>(QStringLiteral(":/forms/") + QString::fromStdString(name));
            return layout->open(QIODevice::ReadOnly) ? std::move(layout) : nullptr;
        },
        [&form](const PublishedClass& publishedClass, QFile& layout, const std::string& name) {
            FormReader::read(form, publishedClass, layout, QString::fromStdString(name));
        });
}

void TApplication::adopt(std::unique_ptr<TForm> form) { m_forms.push_back(std::move(form)); }

void TApplication::Run()
{
    if (MainForm() == nullptr) {
        StartUpMessages::Release();
        return;
    }
    MainForm()->show();
    StartUpMessages::Release();
    QApplication::exec();
    Finalize();
}

void TApplication::ShowException(const std::exception& error) const
{
    std::fprintf(stderr, "%s: %s\n", ProgramName, error.what());
    QMessageBox::critical(MainForm(), QLatin1String(ProgramName), QString::fromUtf8(error.what()));
}
