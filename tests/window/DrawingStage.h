#pragma once

#include <QImage>
#include <QRect>
#include <QString>

// How far a drawing has got, as the paint box on the screen shows it. A
// drawing clears the paint box to white, then draws the picture row by row
// from the top, and the canvas shows whole rows at a time.
struct DrawingStage {
    enum class Kind {
        // Neither of the others: no drawing seen, or something else shown.
        Other,
        // The picture's first rows above the clear's white, not yet all of it.
        UnderWay,
        Finished,
    };
    Kind kind { Kind::Other };
    // Under way: how many rows of the picture are shown.
    int rows { 0 };

    bool operator==(const DrawingStage&) const = default;
    QString describe() const;
};

// The stage the shown paint box is at, against the finished picture
// expected, looking only within visible.
DrawingStage drawingStage(const QImage& shown, const QImage& expected, const QRect& visible);
