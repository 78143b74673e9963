/*
 * Holds the one application object, which owns Qt's QApplication and the forms built from layouts
 * in the program's resources. The order of calls is Initialize, CreateForm for each form, then
 * Run, which shows the first form and finalizes once the event loop ends. An exception that
 * reaches std::terminate ends the process with one line on standard error, while ShowException
 * reports an error and lets the program go on.
 */
#include "TApplication.h"

#include "Exceptions.h"
#include "FormReader.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QMessageBox>

#include <cstdio>
#include <cstdlib>

bool RequireDerivedFormResource = false;

namespace {

constexpr char kProgramName[] = "mandelbrot";
constexpr int kIconSizes[] = { 256, 128, 64, 48, 32, 16 };

// The program takes no command line; Qt still wants a program name.
int g_argumentCount = 1;
// QApplication keeps references to the count and the arguments, so both are static and the name is
// writable.
char g_programName[] = "mandelbrot";
char* g_arguments[] = { g_programName, nullptr };

TApplication g_application;

[[noreturn]] void reportAndExit(const char* what)
{
    std::fprintf(stderr, "%s: %s\n", kProgramName, what);
    // Leaves without running static destructors, so g_application does not tear Qt down from here.
    std::_Exit(EXIT_FAILURE);
}

// An error nothing else caught ends the program with one line, not a core dump.
[[noreturn]] void reportUncaughtException()
{
    try {
        // Null when terminate was called with no exception in flight.
        if (const auto error = std::current_exception())
            std::rethrow_exception(error);
    } catch (const std::exception& error) {
        reportAndExit(error.what());
    } catch (...) {
    }
    reportAndExit("unknown error");
}

// Without a display and with no platform chosen, Qt would abort.
void requireDisplay()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        reportAndExit("needs a desktop display, and neither DISPLAY nor WAYLAND_DISPLAY is set");
#endif
}

QIcon mainIcon()
{
    QIcon icon;
    for (const int size : kIconSizes) {
        const QString path = QStringLiteral(":/MAINICON/%1.png").arg(size);
        if (QFile::exists(path))
            icon.addFile(path, QSize(size, size));
    }
    return icon;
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
    // Widgets must be gone before QApplication is. A second call finds both members empty, so Run
    // and the destructor can each finalize.
    m_forms.clear();
    m_application.reset();
}

void TApplication::Initialize()
{
    std::set_terminate(reportUncaughtException);
    requireDisplay();
    m_application = std::make_unique<QApplication>(g_argumentCount, g_arguments);
    QApplication::setApplicationName(QLatin1String(kProgramName));
    QGuiApplication::setDesktopFileName(QLatin1String(kProgramName));
    QApplication::setWindowIcon(mainIcon());
}

void TApplication::LoadLayout(TForm& form)
{
    const QString className = QLatin1String(form.metaObject()->className());
    // A class TForm1, for example, reads :/forms/TFORM1.
    const QString layoutName = className.toUpper();
    QFile layout(QStringLiteral(":/forms/") + layoutName);
    if (!layout.open(QIODevice::ReadOnly)) {
        // A plain TForm is exempt. With the flag off, a form without a layout stays as its
        // constructor left it.
        if (RequireDerivedFormResource && form.metaObject() != &TForm::staticMetaObject)
            throw EResNotFound(QStringLiteral("Resource %1 not found: the form class %2 has no stored layout of its own")
                                   .arg(layoutName, className)
                                   .toStdString());
        return;
    }
    FormReader::read(form, layout, layoutName);
}

void TApplication::adopt(std::unique_ptr<TForm> form)
{
    m_forms.push_back(std::move(form));
}

void TApplication::Run()
{
    if (MainForm() == nullptr)
        return;
    MainForm()->show();
    QApplication::exec();
    // From here on the pointers that CreateForm filled refer to freed forms.
    Finalize();
}

void TApplication::ShowException(const std::exception& error) const
{
    std::fprintf(stderr, "%s: %s\n", kProgramName, error.what());
    QMessageBox::critical(MainForm(), QLatin1String(kProgramName), QString::fromLocal8Bit(error.what()));
}
