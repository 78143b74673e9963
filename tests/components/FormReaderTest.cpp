/*
 * Reads one small layout into a fresh form per test: once intact, once for each malformed variant,
 * and once for each kind of exception a handler may throw. readError carries the outcome, turning
 * an EReadError into its message and success into an empty string, so the tests compare plain
 * text. Table rows reach the tests as pointers through Qt's data functions. The run is bracketed
 * by Application's Initialize and Finalize in main.
 */
#include "FormReader.h"
#include "Exceptions.h"
#include "FixtureForm.h"
#include "FixtureLayout.h"
#include "LayoutFixtures.h"
#include "Published.h"
#include "TApplication.h"
#include "TButton.h"
#include "TForm.h"
#include "TPaintBox.h"

#include <QBuffer>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <memory>
#include <stdexcept>

namespace {

// Cyrillic on purpose: the comparison fails if the UTF-8 bytes of what() are decoded as anything
// else on their way to the message box.
constexpr char kHandlerError[] = "Сбой в обработчике: «НАРИСОВАТЬ»";

// Forms beside TFixtureForm with the fields of the layout's TForm1 but other
// handlers.
class TIntHandlerForm : public TForm {
public:
    TButton* Button1 { nullptr };
    TPaintBox* PaintBox1 { nullptr };
    void Button1Click(int) { }
};

// A handler that takes other parameters than the event passes cannot be
// published at all, so no layout can bind it.
// clang-format off
template <typename Form>
concept PublishesButton1Click = requires { Handler("Button1Click", &Form::Button1Click); };
// clang-format on
static_assert(PublishesButton1Click<TFixtureForm>);
// The refusal has to come from Handler's declaration: an error inside its body would stop the
// build instead of making the concept false.
static_assert(!PublishesButton1Click<TIntHandlerForm>, "a handler taking an int is published");

class TThrowingForm : public TForm {
public:
    TButton* Button1 { nullptr };
    TPaintBox* PaintBox1 { nullptr };
    // Must be set before the button is clicked, since Button1Click calls it without a null check.
    void (*raise)() { nullptr };
    void Button1Click(TObject*) { raise(); }
};

// What a handler throws, and what the application then shows.
struct HandlerError {
    const char* name;
    void (*raise)();
    const char* shown;
};

// The int has no what() to show, so its row expects a fixed text.
constexpr HandlerError kHandlerErrors[] = {
    { "standard exception", [] { throw std::runtime_error(kHandlerError); }, kHandlerError },
    { "anything else thrown", [] { throw 42; }, "unknown error" },
};

QByteArray fixtureLayout() { return QByteArray(kFixtureLayout); }

// The message reading the layout gave; empty if it read.
template <typename Form>
QString readError(Form& form, const PublishedClass& published, QByteArray layout)
{
    // QBuffer keeps a pointer to the array, so layout is a by-value parameter that outlives it.
    QBuffer buffer(&layout);
    buffer.open(QIODevice::ReadOnly);
    try {
        FormReader::read(form, published, buffer, QStringLiteral("TFORM1"));
    } catch (const EReadError& error) {
        return QString::fromUtf8(error.what());
    }
    return {};
}

}

Q_DECLARE_METATYPE(const LayoutFixture*)
Q_DECLARE_METATYPE(const HandlerError*)

class FormReaderTest : public QObject {
    Q_OBJECT

private slots:
    void theFixtureLayoutReads()
    {
        TFixtureForm form;
        QCOMPARE(readError(form, publishedAsTForm1<TFixtureForm>(), fixtureLayout()), QString());
        QCOMPARE(form.objectName(), QStringLiteral("Form1"));
        // QVERIFY leaves the test on failure, which keeps the text check below from following a
        // null Button1.
        QVERIFY(form.Button1 != nullptr);
        QVERIFY(form.PaintBox1 != nullptr);
        QCOMPARE(form.Button1->text(), QStringLiteral("НАРИСОВАТЬ"));
        QCOMPARE(form.property("LibraryVersion"), QVariant(QStringLiteral("1.0.6.0")));
    }

    void malformedLayoutIsRefused_data()
    {
        QTest::addColumn<const LayoutFixture*>("fixture");
        for (const LayoutFixture& fixture : kMalformedLayouts)
            QTest::newRow(fixture.name) << &fixture;
    }

    void malformedLayoutIsRefused()
    {
        QFETCH(const LayoutFixture*, fixture);
        QByteArray layout = fixtureLayout();
        const QByteArray find(fixture->find);
        // With no match the intact layout would be read, and with two the replacement would break
        // both places.
        QCOMPARE(layout.count(find), 1);
        layout.replace(find, QByteArray(fixture->replace));
        TFixtureForm form;
        const QString message = readError(form, publishedAsTForm1<TFixtureForm>(), layout);
        const QString expected = QString::fromUtf8(fixture->message);
        if (fixture->messageIsPrefix)
            QVERIFY2(message.startsWith(expected) && message.size() > expected.size(), qPrintable(message));
        else
            QCOMPARE(message, expected);
    }

    void errorInAHandlerIsShownByTheApplication_data()
    {
        QTest::addColumn<const HandlerError*>("error");
        for (const HandlerError& error : kHandlerErrors)
            QTest::newRow(error.name) << &error;
    }

    void errorInAHandlerIsShownByTheApplication()
    {
        QFETCH(const HandlerError*, error);
        TThrowingForm form;
        form.raise = error->raise;
        QCOMPARE(readError(form, publishedAsTForm1<TThrowingForm>(), fixtureLayout()), QString());
        QString shown;
        // These starting values match no expected result, so the test fails if no box appears.
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        // The message box is modal: read it and close it from inside its loop.
        QTimer::singleShot(0, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shown = box->text();
                icon = box->icon();
                box->accept();
            }
        });
        // Blocks in the box's own event loop until the timer's lambda accepts it, so the timer has
        // to be set first.
        form.Button1->click();
        QCOMPARE(shown, QString::fromUtf8(error->shown));
        QCOMPARE(icon, QMessageBox::Critical);
    }
};

int main(int argc, char** argv)
{
    Application->Initialize();
    FormReaderTest test;
    // The count of failures is held back as the exit code until Finalize has run.
    const int failures = QTest::qExec(&test, argc, argv);
    Application->Finalize();
    return failures;
}

#include "FormReaderTest.moc"
