/*
 * Builds a reference picture by running DrawMandelbrot on an in-memory canvas, and counts the
 * pixels where two pictures differ. The canvas reports the client area's size as its own, but its
 * image always has the paint box's size and takes only writes inside the visible rectangle. Pixels
 * that the drawing never reaches keep the background filled in at construction.
 */
#include "ExpectedPicture.h"

#include "Mandelbrot.h"

#include <QRect>
#include <QString>

namespace {

class PaintBoxModel final : public TCanvas {
public:
    PaintBoxModel(QSize clientSize, QColor background)
        : m_clientSize(clientSize)
        , m_visible(visiblePartOfPaintBox(clientSize))
        , m_image(kPaintBoxSize, QImage::Format_RGB32)
    {
        m_image.fill(background);
    }

    std::int32_t width() const override { return m_clientSize.width(); }
    std::int32_t height() const override { return m_clientSize.height(); }

    void clear() override
    {
        // When nothing is visible the intersection is empty, its bottom lies above its top, and
        // the loops do not run.
        const QRect cleared = QRect(0, 0, m_clientSize.width(), m_clientSize.height()) & m_visible;
        for (int y = cleared.top(); y <= cleared.bottom(); ++y)
            for (int x = cleared.left(); x <= cleared.right(); ++x)
                m_image.setPixel(x, y, qRgb(255, 255, 255));
    }

    void setPixel(std::int32_t x, std::int32_t y, TColor color) override
    {
        if (m_visible.contains(x, y))
            m_image.setPixel(x, y,
                qRgb(
                    static_cast<int>(redOf(color)), static_cast<int>(greenOf(color)), static_cast<int>(blueOf(color))));
    }

    const QImage& image() const { return m_image; }

private:
    QSize m_clientSize;
    QRect m_visible;
    QImage m_image;
};

}

QImage expectedPaintBox(QSize clientSize, QColor background)
{
    PaintBoxModel model(clientSize, background);
    DrawMandelbrot(model);
    return model.image();
}

QRect visiblePartOfPaintBox(QSize clientSize)
{
    // Both rectangles are in paint-box coordinates. With an origin of (10, 20), a 100x50 client
    // area would span x -10 to 89 and y -20 to 29, leaving columns 0 to 89 and rows 0 to 29.
    return QRect(QPoint(0, 0), kPaintBoxSize) & QRect(-kPaintBoxOrigin, clientSize);
}

qsizetype countDifferences(
    const QImage& actual, const QImage& expected, QString* firstDifference, std::optional<QRect> area)
{
    if (actual.size() != expected.size())
        return -1;
    // Clipping keeps the pixel reads inside both images; an area wholly outside them compares
    // nothing and gives 0.
    const QRect compared = area ? *area & actual.rect() : actual.rect();
    qsizetype differences = 0;
    for (int y = compared.top(); y <= compared.bottom(); ++y) {
        for (int x = compared.left(); x <= compared.right(); ++x) {
            // Alpha is forced to opaque on both sides, so only colour counts.
            const QRgb got = actual.pixel(x, y) | 0xff000000;
            const QRgb want = expected.pixel(x, y) | 0xff000000;
            if (got == want)
                continue;
            // The increment stands first so that differences are counted even when firstDifference
            // is null.
            if (differences++ == 0 && firstDifference != nullptr)
                *firstDifference = QStringLiteral("at (%1, %2): #%3, expected #%4")
                                       .arg(x)
                                       .arg(y)
                                       .arg(got, 8, 16, QLatin1Char('0'))
                                       .arg(want, 8, 16, QLatin1Char('0'));
        }
    }
    return differences;
}
