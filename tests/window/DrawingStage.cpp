/*
 * Sorts a screenshot in one pass down its rows: first those equal to the finished picture, then
 * those still white; a row that fits neither run makes it Other.
 */
#include "DrawingStage.h"

namespace {

constexpr QRgb kClearColor = qRgb(255, 255, 255);

bool rowsEqual(const QImage& a, const QImage& b, int y, const QRect& visible)
{
    // Alpha is forced to opaque on both sides, so that only the colours count.
    for (int x = visible.left(); x <= visible.right(); ++x)
        if ((a.pixel(x, y) | 0xff000000) != (b.pixel(x, y) | 0xff000000))
            return false;
    return true;
}

bool rowCleared(const QImage& image, int y, const QRect& visible)
{
    for (int x = visible.left(); x <= visible.right(); ++x)
        if ((image.pixel(x, y) | 0xff000000) != kClearColor)
            return false;
    return true;
}

}

QString DrawingStage::describe() const
{
    switch (kind) {
    case Kind::UnderWay:
        return QStringLiteral("a drawing under way, %1 rows drawn").arg(rows);
    case Kind::Finished:
        return QStringLiteral("the finished picture");
    case Kind::Other:
        break;
    }
    return QStringLiteral("neither a drawing under way nor the finished picture");
}

DrawingStage drawingStage(const QImage& shown, const QImage& expected, const QRect& visible)
{
    const QRect area = visible & shown.rect();
    // Equal sizes keep pixel() inside expected too, since area is clipped to shown alone.
    if (shown.size() != expected.size() || area.isEmpty())
        return {};
    int y = area.top();
    while (y <= area.bottom() && rowsEqual(shown, expected, y, area))
        ++y;
    if (y > area.bottom())
        return { DrawingStage::Kind::Finished };
    const int rows = y - area.top();
    // Of ten rows, four matching and six white give UnderWay with 4; one pixel of another colour
    // in those six gives Other.
    for (; y <= area.bottom(); ++y)
        if (!rowCleared(shown, y, area))
            return {};
    return { DrawingStage::Kind::UnderWay, rows };
}
