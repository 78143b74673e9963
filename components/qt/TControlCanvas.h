#pragma once

#include "ControlCanvas.h"

#include <QImage>
#include <QObject>
#include <QRect>
#include <QWidget>
#include <QtEndian>

#include <cstdint>

class TPaintBox;

// A pixel as the canvas stores it, from red, green and blue.
constexpr QRgb PixelColor(std::uint32_t red, std::uint32_t green, std::uint32_t blue)
{
    return qRgb(static_cast<int>(red), static_cast<int>(green), static_cast<int>(blue));
}

// The same from a colour with red in bits 0-7, green in bits 8-15 and blue in
// bits 16-23, as a drawing hands it over once a pixel: a byte swap turns it
// into the image's order in fewer steps than taking it apart.
constexpr QRgb PixelColorOf(std::uint32_t bgr) { return 0xff000000u | (qbswap(bgr) >> 8); }

inline QRect ToQRect(const TRect& rect) { return QRect(rect.Left, rect.Top, rect.Width(), rect.Height()); }

// The paint box's canvas over a QImage, transparent where nothing has been
// drawn; it reaches the screen through the paint box's paint event.
class TControlCanvas final : public ControlCanvas {
public:
    explicit TControlCanvas(TPaintBox& control);

    // What has reached the screen; transparent where nothing has. A copy:
    // later writes leave it as it was.
    QImage Image();

protected:
    TRect clientSize() const override;
    TRect controlBounds() const override;
    Pixel blankPixel() const override { return qRgba(0, 0, 0, 0); }
    void resizeImage(int width, int height) override;
    Pixel* imageRow(int y) override;
    bool keepsRows() override;
    void invalidate(const TRect& rect) override;
    void flush(const TRect& rect) override;

private:
    // Forgets the row and where the paint box lies once the window is
    // resized or hidden, or the paint box moved or resized. A visible window
    // is told of a resize at once; a hidden one may change size unannounced,
    // so its rows are never kept.
    class WindowWatcher final : public QObject {
    public:
        explicit WindowWatcher(TControlCanvas& canvas)
            : m_canvas(canvas)
        {
        }

    protected:
        bool eventFilter(QObject* watched, QEvent* event) override;

    private:
        TControlCanvas& m_canvas;
    };

    TPaintBox& m_control;
    QImage m_image;
    QWidget* m_window { nullptr };
    WindowWatcher m_windowWatcher { *this };
};
