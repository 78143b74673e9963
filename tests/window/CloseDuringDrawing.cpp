#include "CloseDuringDrawing.h"

#include "DriverSupport.h"
#include "ExpectedPicture.h"
#include "SlicedRun.h"

#include <QDeadlineTimer>
#include <QThread>

#include <cstdio>

namespace {

// A small part of a drawing, which takes about a millisecond on a fast
// machine, so that several slices pass before it ends.
constexpr std::chrono::microseconds kSlice { 250 };
// The rows below the middle of the picture mirror those above it and cost
// next to nothing: a close asked for once the drawing is past this row could
// find the rest of it done within a slice. A drawing first seen further on
// is left to end, and the button pressed again.
constexpr int kLatestRowToClose = 200;
// A slice may still run long on a busy machine, and a drawing end within it:
// then the button is pressed again, up to this many times in all.
constexpr int kPresses = 3;
// Long enough for what the stopped program has sent to reach the screen, and
// for what the driver has sent to reach the program.
constexpr int kSettleMs = 100;
// A look at the screen takes a quarter of a second in a sanitizer build, and
// a program that waits on its compositor needs some tens of slices to start
// drawing.
constexpr int kTimeoutMs = 60'000;

using Kind = DrawingStage::Kind;

// The finished picture at the design size. The clear covers all of the
// paint box there, so no background shows in it.
const QImage& finishedPicture()
{
    static const QImage picture = expectedPaintBox(kDesignClientSize, Qt::transparent);
    return picture;
}

DrawingStage look(const DrawingToClose& program)
{
    return drawingStage(program.paintBoxOnScreen(), finishedPicture(), finishedPicture().rect());
}

// What the screen shows once everything the stopped program sent has landed.
DrawingStage settledLook(const DrawingToClose& program)
{
    QThread::msleep(kSettleMs);
    return look(program);
}

}

QString closeDuringADrawing(const DrawingToClose& program)
{
    SlicedRun run(program.pid, kSlice);
    // What an earlier press left, which may be the finished picture already.
    DrawingStage earlier = settledLook(program);
    program.press();
    int presses = 1;
    const QDeadlineTimer deadline(kTimeoutMs);
    int slices = 0;
    DrawingStage before;
    for (;;) {
        if (!run.runSlice())
            return QStringLiteral("the program ended before its drawing was seen");
        ++slices;
        // A glance at once, and a settled look only once it shows a drawing.
        DrawingStage seen = look(program);
        if (seen.kind == Kind::UnderWay)
            seen = settledLook(program);
        if (seen.kind == Kind::UnderWay && seen.rows > 0) {
            if (seen.rows <= kLatestRowToClose) {
                before = seen;
                break;
            }
            earlier = seen;
        }
        if (seen.kind == Kind::Finished && earlier.kind != Kind::Finished) {
            if (presses == kPresses)
                return QStringLiteral("%1 drawings each ended within a slice of %2 us, or were past row %3, before they"
                                      " were seen under way")
                    .arg(presses)
                    .arg(kSlice.count())
                    .arg(kLatestRowToClose);
            earlier = seen;
            program.press();
            ++presses;
        }
        if (deadline.hasExpired())
            return QStringLiteral("after %1 slices the screen shows %2").arg(slices).arg(seen.describe());
    }
    // A slice that ran long now could end the drawing unseen.
    run.yieldToEveryone();
    program.requestClose();
    QThread::msleep(kSettleMs);
    for (;;) {
        if (!run.runSlice())
            return QStringLiteral("the program ended with %1 on the screen").arg(before.describe());
        const DrawingStage after = settledLook(program);
        if (after.kind == Kind::UnderWay && after.rows > before.rows) {
            std::printf("close during a drawing: asked for at row %d of the picture, after %d slices and %d presses;"
                        " the drawing then went on to row %d\n",
                before.rows, slices, presses, after.rows);
            return {};
        }
        if (after != before)
            return QStringLiteral("after the close, %1 on the screen gave way to %2")
                .arg(before.describe(), after.describe());
        if (deadline.hasExpired())
            return QStringLiteral("after the close, the screen still shows %1").arg(before.describe());
    }
}
