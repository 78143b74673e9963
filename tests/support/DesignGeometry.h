#pragma once

// The window as it was designed, in pixels: the form's place on the screen
// and its client area's size, and each control's place within the client
// area. The tests hold the stored layout to these numbers. They are written
// out here, apart from anything the program itself defines, on purpose: a
// test that took them from the program would agree with a wrong value there.
struct DesignRect {
    int left;
    int top;
    int width;
    int height;
};

// The form: its frame's place and its client area's size.
inline constexpr DesignRect kDesignForm { 131, 81, 1259, 895 };
inline constexpr DesignRect kDesignButton { 480, 816, 168, 64 };
inline constexpr DesignRect kDesignPaintBox { 24, 9, 1204, 799 };
