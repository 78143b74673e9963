#pragma once

#include <algorithm>

// A rectangle by its edges, as the canvas takes it: Right and Bottom lie just
// outside, so (0, 0, w, h) covers w x h pixels.
struct TRect {
    int Left { 0 };
    int Top { 0 };
    int Right { 0 };
    int Bottom { 0 };

    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    bool Contains(const TRect& inner) const
    {
        return inner.Left >= Left && inner.Top >= Top && inner.Right <= Right && inner.Bottom <= Bottom;
    }
    TRect Offset(int dx, int dy) const { return { Left + dx, Top + dy, Right + dx, Bottom + dy }; }
    // The same pixels, with Left <= Right and Top <= Bottom.
    TRect Normalized() const
    {
        return { std::min(Left, Right), std::min(Top, Bottom), std::max(Left, Right), std::max(Top, Bottom) };
    }
};

// The pixels in both; empty if there are none.
inline TRect Intersection(const TRect& a, const TRect& b)
{
    const TRect result {
        std::max(a.Left, b.Left),
        std::max(a.Top, b.Top),
        std::min(a.Right, b.Right),
        std::min(a.Bottom, b.Bottom),
    };
    return result.IsEmpty() ? TRect {} : result;
}

// The smallest rectangle that holds both.
inline TRect Bounds(const TRect& a, const TRect& b)
{
    if (a.IsEmpty())
        return b;
    if (b.IsEmpty())
        return a;
    return {
        std::min(a.Left, b.Left),
        std::min(a.Top, b.Top),
        std::max(a.Right, b.Right),
        std::max(a.Bottom, b.Bottom),
    };
}
