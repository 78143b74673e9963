#pragma once

#include <windows.h>

#include <oleacc.h>

#include <string>
#include <vector>

// What a screen reader learns of a form's client area through Microsoft
// Active Accessibility: the system's own object for it (the window, its
// child windows such as the button), with one element more for each paint
// box, which has no window of its own for the system to find: a graphic
// with the name and description its stored layout gives it.
namespace FormAccessible {

struct Graphic {
    RECT bounds; // in the client area
    std::wstring name;
    std::wstring description;
};

// The answer to WM_GETOBJECT for the client area (OBJID_CLIENT); zero for any
// other object, which the system then answers itself.
LRESULT answer(HWND window, WPARAM flags, LPARAM objectId, const std::vector<Graphic>& graphics);

}
