#pragma once

// A rectangle by its edges, as the canvas takes it: Right and Bottom lie just
// outside, so (0, 0, w, h) covers w x h pixels.
struct TRect {
    int Left { 0 };
    int Top { 0 };
    int Right { 0 };
    int Bottom { 0 };

    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
};
