#include "Exceptions.h"
#include "ExpectedPicture.h"
#include "FloatingPointStates.h"
#include "TApplication.h"
#include "TControlCanvas.h"
#include "Unit1.h"

#include <QBackingStore>
#include <QFile>
#include <QPainter>
#include <QScopeGuard>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include <unistd.h>

// A form class that has no stored layout of its own.
class TFormWithoutLayout : public TForm {
    Q_OBJECT

public:
    using TForm::TForm;
};

// Records, on the canvas's clock, when the paint box is painted.
class PaintLog : public QObject {
public:
    explicit PaintLog(const std::int64_t& now)
        : m_now(now)
    {
    }

    std::vector<std::int64_t> times;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            times.push_back(m_now);
        return false;
    }

private:
    const std::int64_t& m_now;
};

// Leaves the thread in a floating-point state of its own at every paint of
// the paint box, as another component's paint handler or a hook might.
class ForeignStateInPaint : public QObject {
public:
    explicit ForeignStateInPaint(const floating_point_states::State& state)
        : m_state(state)
    {
    }

    int paints { 0 };

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            floating_point_states::set(m_state);
            ++paints;
        }
        return false;
    }

private:
    floating_point_states::State m_state;
};

// At the window's first paint closes it from inside the paint, as Qt's
// Wayland plugin does when the compositor's close request comes while it
// waits there for a buffer; records whether the window was still there when
// the close returned.
class CloseInsidePaint : public QObject {
public:
    std::optional<bool> windowStayed;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || windowStayed)
            return false;
        QWindow* window = static_cast<QWidget*>(watched)->window()->windowHandle();
        window->close();
        windowStayed = window->handle() != nullptr && window->isVisible();
        return false;
    }
};

class Form1Test : public QObject {
    Q_OBJECT

private:
    // Where and how large the stored layout put the window, before the tests
    // move or resize it.
    QPoint m_storedPos;
    QSize m_storedSize;

    static QColor background() { return Form1->palette().color(QPalette::Window); }

    static QImage paintBoxOnScreen()
    {
        QCoreApplication::processEvents();
        return Form1->PaintBox1->grab().toImage();
    }

    static QRect paintBoxInWindow()
    {
        return QRect(Form1->PaintBox1->mapTo(Form1, QPoint(0, 0)), Form1->PaintBox1->size());
    }

    // What the window's backing store holds where the paint box lies: what
    // the last paints left there, with nothing painted anew to read it.
    static QImage paintBoxInBackingStore()
    {
        const QRect rect = paintBoxInWindow();
        return Form1->screen()->grabWindow(Form1->winId(), rect.x(), rect.y(), rect.width(), rect.height()).toImage();
    }

    // Paints over the paint box in the backing store, as a window that
    // covered it would leave it, without telling the paint box.
    static void overpaintBackingStore(QColor color)
    {
        QBackingStore& store = *Form1->backingStore();
        const QRegion region(paintBoxInWindow());
        store.beginPaint(region);
        QPainter painter(store.paintDevice());
        painter.fillRect(paintBoxInWindow(), color);
        painter.end();
        store.endPaint();
        store.flush(region);
    }

    static void press() { QTest::mouseClick(Form1->Button1, Qt::LeftButton); }

    static QSize resizeClientTo(QSize size)
    {
        Form1->resize(size);
        QCoreApplication::processEvents();
        return Form1->size();
    }

    // Empty when shown matches expected within area, else how many pixels
    // differ and the first of them.
    static QString mismatch(const QImage& shown, const QImage& expected, std::optional<QRect> area = std::nullopt)
    {
        QString first;
        const qsizetype differences = countDifferences(shown, expected, &first, area);
        if (differences < 0)
            return QStringLiteral("%1x%2 shown, %3x%4 expected")
                .arg(shown.width())
                .arg(shown.height())
                .arg(expected.width())
                .arg(expected.height());
        return differences == 0 ? QString() : QStringLiteral("%1 pixels differ, first %2").arg(differences).arg(first);
    }

    // Empty when the visible paint box shows the picture a press gives at the
    // client size pressedAt, with the window at shownAt (by default the same
    // size); else what differs.
    static QString pictureMismatch(QSize pressedAt, std::optional<QSize> shownAt = std::nullopt)
    {
        return mismatch(paintBoxOnScreen(), expectedPaintBox(pressedAt, background()),
            visiblePartOfPaintBox(shownAt.value_or(pressedAt)));
    }

    static qsizetype pixelsOtherThanBackground(const QImage& shown)
    {
        QImage backgroundOnly(shown.size(), QImage::Format_RGB32);
        backgroundOnly.fill(background());
        return countDifferences(shown, backgroundOnly);
    }

    static constexpr char kResidentSizeFile[] = "/proc/self/statm";

    // The process's resident size, or nothing if it cannot be read.
    static std::optional<qint64> residentBytes()
    {
        QFile statm(QString::fromLatin1(kResidentSizeFile));
        if (!statm.open(QIODevice::ReadOnly))
            return std::nullopt;
        const auto fields = statm.readAll().split(' ');
        bool isNumber = false;
        const qint64 pages = fields.size() > 1 ? fields[1].toLongLong(&isNumber) : 0;
        if (!isNumber || pages <= 0)
            return std::nullopt;
        return pages * sysconf(_SC_PAGESIZE);
    }

private slots:
    void initTestCase()
    {
        Application->CreateForm(Form1);
        m_storedPos = Form1->pos();
        m_storedSize = Form1->size();
        Form1->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
    }

    // Each test starts from the window as it first shows: stored place and
    // size, focus on the button, and nothing drawn. A press with the paint
    // box wholly off the screen leaves nothing of any earlier picture.
    void init()
    {
        QCOMPARE(resizeClientTo(QSize(1, 1)), QSize(1, 1));
        Form1->Button1->click();
        QCOMPARE(resizeClientTo(m_storedSize), m_storedSize);
        Form1->move(m_storedPos);
        Form1->Button1->setFocus();
        QCOMPARE(pixelsOtherThanBackground(paintBoxOnScreen()), 0);
    }

    void storedLayoutGivesTheWindowItsValues()
    {
        QCOMPARE(Application->MainForm(), Form1);
        QCOMPARE(Form1->windowTitle(), QStringLiteral("Form1"));
        QCOMPARE(m_storedPos, kDesignFormPos);
        QCOMPARE(m_storedSize, kDesignClientSize);
        QCOMPARE(Form1->property("LibraryVersion").toString(), QStringLiteral("1.0.6.0"));
        QCOMPARE(Form1->Button1->geometry(), kButtonRect);
        QCOMPARE(Form1->Button1->text(), QStringLiteral("НАРИСОВАТЬ"));
        QVERIFY(!Form1->Button1->isDefault());
        QVERIFY(!Form1->Button1->autoDefault());
        QCOMPARE(Form1->PaintBox1->geometry(), QRect(kPaintBoxOrigin, kPaintBoxSize));
        QVERIFY(Form1->windowFlags() & Qt::WindowMinMaxButtonsHint);
    }

    // The set of controls: the button and the paint box, nothing more.
    void theWindowHoldsTheButtonAndThePaintBoxAlone()
    {
        QStringList controls;
        for (const QWidget* control : Form1->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            controls.append(control->objectName());
        controls.sort();
        QCOMPARE(controls, (QStringList { QStringLiteral("Button1"), QStringLiteral("PaintBox1") }));
    }

    void theWindowCarriesTheIconMainIcon()
    {
        QList<QSize> sizes = Form1->windowIcon().availableSizes();
        std::sort(sizes.begin(), sizes.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
        QCOMPARE(sizes,
            (QList<QSize> { { 16, 16 }, { 20, 20 }, { 24, 24 }, { 32, 32 }, { 40, 40 }, { 48, 48 }, { 64, 64 },
                { 128, 128 }, { 256, 256 } }));
        QVERIFY(Form1->windowIcon().pixmap(QSize(256, 256)).toImage().hasAlphaChannel());
    }

    // A Wayland compositor finds the window's desktop entry, and so its icon
    // and name, by this id.
    void theWindowNamesItsDesktopEntry()
    {
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral(MANDELBROT_APP_ID));
    }

    // The button holds the focus, and Tab goes round the controls that take
    // it and back to the button, never to the paint box. With the button the
    // only such control, as designed, Tab leaves the focus on it.
    void theButtonTakesTheFocusAndThePaintBoxNever()
    {
        QCOMPARE(QApplication::focusWidget(), Form1->Button1);
        QCOMPARE(Form1->PaintBox1->focusPolicy(), Qt::NoFocus);
        QVERIFY(Form1->Button1->focusPolicy() & Qt::TabFocus);
        QList<QWidget*> tabStops;
        for (QWidget* control : Form1->findChildren<QWidget*>())
            if (control->isVisibleTo(Form1) && control->isEnabled() && (control->focusPolicy() & Qt::TabFocus))
                tabStops.append(control);
        QVERIFY(!tabStops.contains(Form1->PaintBox1));
        QList<QWidget*> visited;
        for (qsizetype n = 0; n < tabStops.size(); ++n) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited.append(QApplication::focusWidget());
        }
        QCOMPARE(visited.last(), Form1->Button1);
        QVERIFY(!visited.contains(Form1->PaintBox1));
        QCOMPARE(QSet<QWidget*>(visited.begin(), visited.end()), QSet<QWidget*>(tabStops.begin(), tabStops.end()));
    }

    void beforeAnyPressThePaintBoxShowsTheBackground() { QCOMPARE(pixelsOtherThanBackground(paintBoxOnScreen()), 0); }

    void pressDrawsThePicture()
    {
        press();
        QCOMPARE(pictureMismatch(kDesignClientSize), QString());
        const QImage shown = paintBoxOnScreen();
        QCOMPARE(shown.pixel(629, 447) | 0xff000000, qRgb(255, 255, 255)); // c = 0 is in the set
        QCOMPARE(shown.pixel(0, 0) | 0xff000000, qRgb(0, 12, 0));          // c = -3.145 - 2.235i, two iterations
    }

    void secondPressGivesTheIdenticalPicture()
    {
        press();
        const QImage first = paintBoxOnScreen();
        // Marks that only a clear and a whole new picture can remove.
        TControlCanvas& canvas = *Form1->PaintBox1->Canvas();
        for (const QPoint point : { QPoint(0, 0), QPoint(629, 447), QPoint(1203, 798) })
            canvas.SetPixel(point.x(), point.y(), qRgb(255, 0, 0));
        QVERIFY(countDifferences(paintBoxOnScreen(), first) > 0);
        press();
        QCOMPARE(countDifferences(paintBoxOnScreen(), first), 0);
    }

    void repaintShowsWhatWasDrawn()
    {
        press();
        QCoreApplication::processEvents();
        const QImage expected = expectedPaintBox(kDesignClientSize, background());
        QCOMPARE(mismatch(paintBoxInBackingStore(), expected), QString());
        const QColor red(255, 0, 0);
        overpaintBackingStore(red);
        QCOMPARE(paintBoxInBackingStore().pixelColor(629, 447), red);
        Form1->PaintBox1->repaint();
        QCOMPARE(mismatch(paintBoxInBackingStore(), expected), QString());
    }

    void pressAfterResizeMovesTheCentre_data()
    {
        QTest::addColumn<QSize>("client");
        QTest::newRow("even width and height") << QSize(1000, 700);
        QTest::newRow("odd, wider than the paint box") << QSize(1601, 901);
        QTest::newRow("smaller than the paint box") << QSize(601, 401);
    }

    void pressAfterResizeMovesTheCentre()
    {
        QFETCH(QSize, client);
        QCOMPARE(resizeClientTo(client), client);
        press();
        QCOMPARE(pictureMismatch(client), QString());
        const QPoint centre = QPoint(client.width() / 2, client.height() / 2) - kPaintBoxOrigin;
        if (QRect(QPoint(), kPaintBoxSize).contains(centre))
            QCOMPARE(paintBoxOnScreen().pixel(centre) | 0xff000000, qRgb(255, 255, 255));
    }

    // After a press in a small window, growing it shows nothing of the
    // earlier, larger picture: the window's background where the press did
    // not reach, the new picture where it did.
    void growingAfterAPressShowsOnlyThatPress_data()
    {
        QTest::addColumn<QSize>("small");
        QTest::newRow("smaller than the paint box") << QSize(601, 401);
        QTest::newRow("narrower only") << QSize(300, 895);
        QTest::newRow("paint box off the screen") << QSize(20, 8);
    }

    void growingAfterAPressShowsOnlyThatPress()
    {
        QFETCH(QSize, small);
        press();
        QCOMPARE(resizeClientTo(small), small);
        press();
        QCOMPARE(resizeClientTo(kDesignClientSize), kDesignClientSize);
        QCOMPARE(pictureMismatch(small, kDesignClientSize), QString());
        Form1->PaintBox1->repaint();
        QCOMPARE(pictureMismatch(small, kDesignClientSize), QString());
    }

    void keysOnTheFocusedButtonPressIt_data()
    {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::newRow("Space") << Qt::Key_Space << Qt::KeyboardModifiers();
        QTest::newRow("Return") << Qt::Key_Return << Qt::KeyboardModifiers();
        QTest::newRow("Enter on the keypad") << Qt::Key_Enter << Qt::KeyboardModifiers(Qt::KeypadModifier);
    }

    void keysOnTheFocusedButtonPressIt()
    {
        QFETCH(Qt::Key, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QCOMPARE(QApplication::focusWidget(), Form1->Button1);
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        QCOMPARE(pictureMismatch(kDesignClientSize), QString());
    }

    void otherKeysOnTheButtonDoNothing()
    {
        for (const Qt::Key key : { Qt::Key_Escape, Qt::Key_A, Qt::Key_Tab })
            QTest::keyClick(Form1->Button1, key);
        QCOMPARE(pixelsOtherThanBackground(paintBoxOnScreen()), 0);
    }

    void extremeSizesDrawWithoutError_data()
    {
        QTest::addColumn<QSize>("client");
        QTest::newRow("1x1") << QSize(1, 1);
        QTest::newRow("2x2") << QSize(2, 2);
        QTest::newRow("1x2000") << QSize(1, 2000);
        QTest::newRow("3000x1") << QSize(3000, 1);
        QTest::newRow("4000x3000") << QSize(4000, 3000);
    }

    void extremeSizesDrawWithoutError()
    {
        QFETCH(QSize, client);
        QCOMPARE(resizeClientTo(client), client);
        Form1->Button1->click(); // the button may lie outside the client area
        QCOMPARE(pictureMismatch(client), QString());
    }

    void memoryStaysFlatOverManyPresses()
    {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("AddressSanitizer holds freed memory in quarantine");
#endif
        if (!QFile::exists(QString::fromLatin1(kResidentSizeFile)))
            QSKIP("the system has no /proc/self/statm to read the resident size from");
        constexpr int kWarmUp = 5;
        constexpr int kPresses = 100;
        constexpr qint64 kAllowedGrowth = qint64 { 4 } * 1024 * 1024;
        for (int n = 0; n < kWarmUp; ++n)
            press();
        QCoreApplication::processEvents();
        const std::optional<qint64> before = residentBytes();
        QVERIFY2(before.has_value(), "the resident size could not be read before the presses");
        for (int n = 0; n < kPresses; ++n) {
            press();
            QCoreApplication::processEvents();
        }
        const std::optional<qint64> after = residentBytes();
        QVERIFY2(after.has_value(), "the resident size could not be read after the presses");
        const qint64 growth = *after - *before;
        qInfo("resident memory grew by %lld KiB over %d presses", growth / 1024, kPresses);
        QVERIFY(growth < kAllowedGrowth);
    }

    // Run under QT_SCALE_FACTOR=2: each point of the picture is a sharp 2x2 block.
    void scaledScreenShowsSharpBlocks()
    {
        if (Form1->devicePixelRatio() < 2)
            QSKIP("needs a scale factor of 2");
        press();
        QCoreApplication::processEvents();
        const QImage shown = Form1->PaintBox1->grab().toImage();
        const QImage expected = expectedPaintBox(kDesignClientSize, background());
        QCOMPARE(shown.size(), kPaintBoxSize * 2);
        qsizetype differences = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                differences += (shown.pixel(x, y) | 0xff000000) != (expected.pixel(x / 2, y / 2) | 0xff000000);
        QCOMPARE(differences, 0);
    }

    // A press ends with its whole picture on the screen, before the event
    // loop runs again: input that waited for the drawing, a close request
    // among it, comes after the picture, not before its last rows.
    void aPressEndsWithItsPictureOnTheScreen()
    {
        QCoreApplication::processEvents();
        overpaintBackingStore(QColor(255, 0, 0));
        press();
        QCOMPARE(mismatch(paintBoxInBackingStore(), expectedPaintBox(kDesignClientSize, background())), QString());
    }

    // A clock that moves on a millisecond each time the canvas reads it, as
    // if every row took that long: the drawn part is flushed after 16 ms of
    // drawing, not sooner and never much later; the drawing's end at once.
    void drawingReachesTheScreenWhileItRuns()
    {
        TControlCanvas& canvas = *Form1->PaintBox1->Canvas();
        std::int64_t now = 0;
        canvas.SetClock([&now] { return ++now; });
        PaintLog log(now);
        Form1->PaintBox1->installEventFilter(&log);
        press();
        Form1->PaintBox1->removeEventFilter(&log);
        canvas.SetClock({});
        std::vector<std::int64_t> times { 0 };
        times.insert(times.end(), log.times.begin(), log.times.end());
        times.push_back(now);
        std::int64_t longestGap = 0;
        std::int64_t shortestGap = now;
        for (std::size_t n = 1; n < times.size(); ++n) {
            longestGap = std::max(longestGap, times[n] - times[n - 1]);
            // Neither the end's flush nor the reading after it.
            if (n + 2 < times.size())
                shortestGap = std::min(shortestGap, times[n] - times[n - 1]);
        }
        qInfo("%zu flushes over %lld clock readings; gaps from %lld to %lld", log.times.size(),
            static_cast<long long>(now), static_cast<long long>(shortestGap), static_cast<long long>(longestGap));
        // What a person sees as drawing on: a frame of a 60 Hz screen. One
        // row more than that, and the reading after the paint.
        constexpr std::int64_t kFrameMs = 16;
        QVERIFY2(longestGap <= kFrameMs + 2, "the picture did not reach the screen often enough");
        QVERIFY2(shortestGap >= kFrameMs, "the picture was flushed more often than needed");
        QVERIFY(log.times.size() >= static_cast<std::size_t>(kPaintBoxSize.height() / (kFrameMs + 2)));
    }

    // The canvas flushes the drawing to the screen every 16 rows here, and
    // each flush paints the paint box in the middle of the drawing: a state
    // left by the paint does not reach the picture.
    void aForeignStateLeftByAPaintLeavesThePictureExact_data()
    {
        QTest::addColumn<int>("state");
        const auto states = floating_point_states::foreignStates();
        for (std::size_t n = 0; n < states.size(); ++n)
            QTest::newRow(states[n].name.c_str()) << static_cast<int>(n);
        if (states.empty())
            QTest::newRow("none") << -1;
    }

    void aForeignStateLeftByAPaintLeavesThePictureExact()
    {
        QFETCH(int, state);
        if (state < 0)
            QSKIP("this build knows no foreign floating-point state to leave");
        const auto found = floating_point_states::current();
        TControlCanvas& canvas = *Form1->PaintBox1->Canvas();
        std::int64_t now = 0;
        canvas.SetClock([&now] { return ++now; });
        ForeignStateInPaint foreign(floating_point_states::foreignStates()[static_cast<std::size_t>(state)].state);
        Form1->PaintBox1->installEventFilter(&foreign);
        press();
        Form1->PaintBox1->removeEventFilter(&foreign);
        canvas.SetClock({});
        floating_point_states::set(found);
        QVERIFY2(foreign.paints >= kPaintBoxSize.height() / (TControlCanvas::kFlushIntervalMs + 2),
            "the drawing painted too seldom");
        QCOMPARE(pictureMismatch(kDesignClientSize), QString());
    }

    void writesOutsideThePaintBoxAreDropped()
    {
        press();
        TControlCanvas& canvas = *Form1->PaintBox1->Canvas();
        // Its own pixels: a write through a stale row would change a shared copy too.
        const QImage before = canvas.Image().copy();
        const QRgb red = qRgb(255, 0, 0);
        for (const QPoint point : { QPoint(-1, 0), QPoint(0, -1), QPoint(1204, 0), QPoint(0, 799),
                 QPoint(-2147483647 - 1, 5), QPoint(5, 2147483647) })
            canvas.SetPixel(point.x(), point.y(), red);
        // A row looked up, then the image handed out: no row is kept, not
        // even for y = -1.
        canvas.SetPixel(-1, 0, red);
        static_cast<void>(canvas.Image());
        canvas.SetPixel(0, -1, red);
        QCOMPARE(canvas.Image(), before);
    }

    // The row a drawing ended on is looked up again once the window changes
    // size: writes beyond the new client area are dropped, shown or hidden.
    void writesAfterAResizeFollowTheNewClientArea_data()
    {
        QTest::addColumn<bool>("hidden");
        QTest::newRow("shown") << false;
        QTest::newRow("hidden") << true;
    }

    void writesAfterAResizeFollowTheNewClientArea()
    {
        QFETCH(bool, hidden);
        press();
        TControlCanvas& canvas = *Form1->PaintBox1->Canvas();
        const QRgb red = qRgb(255, 0, 0);
        // A write on the paint box's last row, then one more on it after the
        // client area has lost that part of the row.
        const int lastRow = Form1->PaintBox1->height() - 1;
        canvas.SetPixel(10, lastRow, red);
        if (hidden)
            Form1->hide();
        Form1->resize(400, 300);
        canvas.SetPixel(500, lastRow, red);
        canvas.SetPixel(11, 200, red);
        const QImage image = canvas.Image();
        if (hidden) {
            Form1->show();
            QVERIFY(QTest::qWaitForWindowExposed(Form1));
        }
        QCOMPARE(image.pixel(500, lastRow) == red, false);
        QCOMPARE(image.pixel(11, 200), red);
    }

    // Where the paint box lies is looked up again once it moves: writes
    // beyond the client area from its new place are dropped.
    void writesAfterThePaintBoxMovesFollowItsNewPlace()
    {
        press();
        TControlCanvas& canvas = *Form1->PaintBox1->Canvas();
        const QRgb red = qRgb(255, 0, 0);
        const auto restore = qScopeGuard([] { Form1->PaintBox1->move(kPaintBoxOrigin); });
        canvas.SetPixel(10, 200, red);
        // Now only the paint box's first 1059 columns lie inside the client area.
        Form1->PaintBox1->move(200, kPaintBoxOrigin.y());
        canvas.SetPixel(1100, 300, red);
        canvas.SetPixel(1000, 301, red);
        const QImage image = canvas.Image();
        QCOMPARE(image.pixel(1100, 300) == red, false);
        QCOMPARE(image.pixel(1000, 301), red);
    }

    // A copy taken halfway along a row is not changed by the rest of the row.
    void aCopyOfTheImageKeepsWhatItShowed()
    {
        press();
        TControlCanvas& canvas = *Form1->PaintBox1->Canvas();
        const QRgb red = qRgb(255, 0, 0);
        canvas.SetPixel(10, 20, red);
        const QImage copy = canvas.Image();
        const QRgb before = copy.pixel(11, 20);
        canvas.SetPixel(11, 20, red);
        QCOMPARE(copy.pixel(11, 20), before);
        QCOMPARE(canvas.Image().pixel(11, 20), red);
        QCOMPARE(paintBoxOnScreen().pixel(11, 20) | 0xff000000, red);
    }

    // The close waits for the event loop: the drawing goes on in a window
    // that is still there, and the window closes once the press has ended.
    void aCloseInsideAPaintWaitsForTheDrawing()
    {
        QGuiApplication::setQuitOnLastWindowClosed(false);
        // Every row takes a millisecond: the drawing paints after 16 rows.
        TControlCanvas& canvas = *Form1->PaintBox1->Canvas();
        std::int64_t now = 0;
        canvas.SetClock([&now] { return ++now; });
        CloseInsidePaint closer;
        Form1->PaintBox1->installEventFilter(&closer);
        // Passed or failed, the next test finds the window shown, the canvas
        // on its own clock, and the last window's close ending the program.
        const auto restore = qScopeGuard([&] {
            Form1->PaintBox1->removeEventFilter(&closer);
            canvas.SetClock({});
            if (closer.windowStayed)
                static_cast<void>(QTest::qWaitFor([] { return !Form1->isVisible(); }));
            Form1->show();
            static_cast<void>(QTest::qWaitForWindowExposed(Form1));
            QGuiApplication::setQuitOnLastWindowClosed(true);
        });
        press();
        QVERIFY2(closer.windowStayed.has_value(), "the drawing did not paint");
        QVERIFY2(*closer.windowStayed, "the close took the window away under the paint");
        QVERIFY(Form1->isVisible());
        QTRY_VERIFY(!Form1->isVisible());
    }

    void formClassWithoutStoredLayoutFails()
    {
        TFormWithoutLayout* form = nullptr;
        try {
            Application->CreateForm(form);
            QFAIL("a form without a stored layout was created");
        } catch (const EResNotFound& error) {
            QVERIFY2(QByteArray(error.what()).contains("TFORMWITHOUTLAYOUT"), error.what());
        }
        QCOMPARE(form, nullptr);
    }
};

int main(int argc, char** argv)
{
    RequireDerivedFormResource = true;
    Application->Initialize();
    Form1Test test;
    const int failures = QTest::qExec(&test, argc, argv);
    Application->Finalize();
    return failures;
}

#include "Form1Test.moc"
