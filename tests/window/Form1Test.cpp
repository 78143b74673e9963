#include "ExpectedPicture.h"
#include "Exceptions.h"
#include "TControlCanvas.h"
#include "TApplication.h"
#include "Unit1.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTest>

#include <algorithm>
#include <vector>

// A form class that has no stored layout of its own.
class TFormWithoutLayout : public TForm {
    Q_OBJECT

public:
    using TForm::TForm;
};

// Records when the paint box is painted.
class PaintLog : public QObject {
public:
    std::vector<qint64> times;
    QElapsedTimer clock;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            times.push_back(clock.nsecsElapsed());
        return false;
    }
};

class Form1Test : public QObject {
    Q_OBJECT

private:
    static QColor background() { return Form1->palette().color(QPalette::Window); }

    static QImage paintBoxOnScreen()
    {
        QCoreApplication::processEvents();
        return Form1->PaintBox1->grab().toImage();
    }

    static void press()
    {
        QTest::mouseClick(Form1->Button1, Qt::LeftButton);
    }

    static void resizeClientTo(QSize size)
    {
        Form1->resize(size);
        QCoreApplication::processEvents();
        QCOMPARE(Form1->size(), size);
    }

    static void comparePicture(QSize clientSize)
    {
        QString first;
        const auto differences = countDifferences(paintBoxOnScreen(), expectedPaintBox(clientSize, background()), &first, visiblePartOfPaintBox(clientSize));
        QVERIFY2(differences == 0, qPrintable(QStringLiteral("%1 pixels differ, first %2").arg(differences).arg(first)));
    }

    static qint64 residentBytes()
    {
        QFile statm(QStringLiteral("/proc/self/statm"));
        if (!statm.open(QIODevice::ReadOnly))
            return 0;
        const auto fields = statm.readAll().split(' ');
        return fields.size() > 1 ? fields[1].toLongLong() * 4096 : 0;
    }

private slots:
    void initTestCase()
    {
        Application->CreateForm(Form1);
        Form1->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
    }

    void storedLayoutGivesTheWindowItsValues()
    {
        QCOMPARE(Application->MainForm(), Form1);
        QCOMPARE(Form1->windowTitle(), QStringLiteral("Form1"));
        QCOMPARE(Form1->pos(), QPoint(131, 81));
        QCOMPARE(Form1->size(), kDesignClientSize);
        QCOMPARE(Form1->property("LibraryVersion").toString(), QStringLiteral("1.0.6.0"));
        QCOMPARE(Form1->Button1->geometry(), QRect(480, 816, 168, 64));
        QCOMPARE(Form1->Button1->text(), QStringLiteral("НАРИСОВАТЬ"));
        QVERIFY(!Form1->Button1->isDefault());
        QVERIFY(!Form1->Button1->autoDefault());
        QCOMPARE(Form1->PaintBox1->geometry(), QRect(kPaintBoxOrigin, kPaintBoxSize));
        QVERIFY(Form1->windowFlags() & Qt::WindowMinMaxButtonsHint);
    }

    void theWindowCarriesTheIconMainIcon()
    {
        QList<QSize> sizes = Form1->windowIcon().availableSizes();
        std::sort(sizes.begin(), sizes.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
        QCOMPARE(sizes, (QList<QSize> { { 16, 16 }, { 32, 32 }, { 48, 48 }, { 64, 64 }, { 128, 128 }, { 256, 256 } }));
        QVERIFY(Form1->windowIcon().pixmap(QSize(256, 256)).toImage().hasAlphaChannel());
    }

    void onlyTheButtonTakesTheFocus()
    {
        QCOMPARE(QApplication::focusWidget(), Form1->Button1);
        QCOMPARE(Form1->PaintBox1->focusPolicy(), Qt::NoFocus);
        QVERIFY(Form1->Button1->focusPolicy() & Qt::TabFocus);
        QTest::keyClick(Form1, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), Form1->Button1);
    }

    void beforeAnyPressThePaintBoxShowsTheBackground()
    {
        QImage expected(kPaintBoxSize, QImage::Format_RGB32);
        expected.fill(background());
        QCOMPARE(countDifferences(paintBoxOnScreen(), expected), 0);
    }

    void pressDrawsThePicture()
    {
        press();
        comparePicture(kDesignClientSize);
        const QImage shown = paintBoxOnScreen();
        QCOMPARE(shown.pixel(629, 447) | 0xff000000, qRgb(255, 255, 255)); // c = 0 is in the set
        QCOMPARE(shown.pixel(0, 0) | 0xff000000, qRgb(0, 12, 0)); // c = -3.145 - 2.235i, two iterations
    }

    void secondPressGivesTheIdenticalPicture()
    {
        const QImage first = paintBoxOnScreen();
        press();
        QCOMPARE(countDifferences(paintBoxOnScreen(), first), 0);
    }

    void repaintShowsWhatWasDrawn()
    {
        const QImage drawn = paintBoxOnScreen();
        Form1->PaintBox1->repaint();
        QCOMPARE(countDifferences(paintBoxOnScreen(), drawn), 0);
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
        resizeClientTo(client);
        press();
        comparePicture(client);
        const QPoint centre = QPoint(client.width() / 2, client.height() / 2) - kPaintBoxOrigin;
        if (QRect(QPoint(), kPaintBoxSize).contains(centre))
            QCOMPARE(paintBoxOnScreen().pixel(centre) | 0xff000000, qRgb(255, 255, 255));
        resizeClientTo(kDesignClientSize);
    }

    void spaceOnTheFocusedButtonPressesIt()
    {
        resizeClientTo(kDesignClientSize);
        Form1->PaintBox1->Canvas()->FillRect(QRect(QPoint(), kPaintBoxSize)); // wipe to white
        QCOMPARE(QApplication::focusWidget(), Form1->Button1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        comparePicture(kDesignClientSize);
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
        resizeClientTo(client);
        Form1->Button1->click(); // the button may lie outside the client area
        comparePicture(client);
        resizeClientTo(kDesignClientSize);
    }

    void memoryStaysFlatOverManyPresses()
    {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("AddressSanitizer holds freed memory in quarantine");
#endif
        constexpr int kWarmUp = 5;
        constexpr int kPresses = 100;
        constexpr qint64 kAllowedGrowth = 4 * 1024 * 1024;
        for (int n = 0; n < kWarmUp; ++n)
            press();
        QCoreApplication::processEvents();
        const qint64 before = residentBytes();
        for (int n = 0; n < kPresses; ++n) {
            press();
            QCoreApplication::processEvents();
        }
        const qint64 growth = residentBytes() - before;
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

    void drawingReachesTheScreenWhileItRuns()
    {
        PaintLog log;
        Form1->PaintBox1->installEventFilter(&log);
        log.clock.start();
        press();
        const qint64 end = log.clock.nsecsElapsed();
        Form1->PaintBox1->removeEventFilter(&log);
        std::vector<qint64> times { 0 };
        for (const qint64 time : log.times)
            times.push_back(std::min(time, end));
        times.push_back(end);
        qint64 longestGap = 0;
        for (std::size_t n = 1; n < times.size(); ++n)
            longestGap = std::max(longestGap, times[n] - times[n - 1]);
        qInfo("drawing took %.1f ms; longest time without reaching the screen %.1f ms", end / 1e6, longestGap / 1e6);
        QVERIFY(log.times.size() >= 1);
        // 16 ms, plus one row and one paint.
        QVERIFY2(longestGap < 40'000'000, "the picture did not reach the screen often enough");
    }

    void writesOutsideThePaintBoxAreDropped()
    {
        TControlCanvas& canvas = *Form1->PaintBox1->Canvas();
        const QImage before = canvas.Image();
        const QRgb red = qRgb(255, 0, 0);
        for (const QPoint point : { QPoint(-1, 0), QPoint(0, -1), QPoint(1204, 0), QPoint(0, 799), QPoint(-2147483647 - 1, 5), QPoint(5, 2147483647) })
            canvas.SetPixel(point.x(), point.y(), red);
        QCOMPARE(canvas.Image(), before);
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
