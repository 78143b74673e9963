#pragma once

#include "DesignGeometry.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QSize>

#include <optional>

// What the paint box must show after a press in a window whose client area
// has the given size, worked out from the renderer's calls and the canvas's
// rules: surface (x, y) is paint-box (x, y); only writes inside both the
// paint box and the client area land; the clear whitens (0, 0)-(width,
// height); the rest shows the window's background.
QImage expectedPaintBox(QSize clientSize, QColor background);

// The number of pixels within area where two images of the same size differ,
// or -1 if their sizes differ. The first difference goes to firstDifference.
qsizetype countDifferences(const QImage& actual, const QImage& expected, QString* firstDifference = nullptr,
    std::optional<QRect> area = std::nullopt);

// The part of the paint box inside a client area of that size: all of the
// paint box that is on the screen.
QRect visiblePartOfPaintBox(QSize clientSize);

// The design geometry in Qt's terms.
constexpr QPoint kDesignFormPos { kDesignForm.left, kDesignForm.top };
constexpr QSize kDesignClientSize { kDesignForm.width, kDesignForm.height };
constexpr QSize kPaintBoxSize { kDesignPaintBox.width, kDesignPaintBox.height };
constexpr QPoint kPaintBoxOrigin { kDesignPaintBox.left, kDesignPaintBox.top };
constexpr QRect kButtonRect { kDesignButton.left, kDesignButton.top, kDesignButton.width, kDesignButton.height };
// The button's centre in client-area pixels of the design size.
constexpr QPoint kButtonCentre = kButtonRect.topLeft() + QPoint(kDesignButton.width / 2, kDesignButton.height / 2);
