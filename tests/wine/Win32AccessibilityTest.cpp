#include "FormReader.h"
#include "StoredLayout.h"
#include "Unit1.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <oleacc.h>

#include <string>

// The window as a screen reader finds it through Microsoft Active
// Accessibility: a window named Form1 whose client area holds the push
// button НАРИСОВАТЬ, which presses like a click, and the paint box, a
// graphic that says what it shows.
namespace {

void handlePendingMessages()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

VARIANT childId(long id)
{
    VARIANT child;
    VariantInit(&child);
    child.vt = VT_I4;
    child.lVal = id;
    return child;
}

constexpr long kSelf = CHILDID_SELF;

std::wstring take(BSTR text)
{
    std::wstring value = text != nullptr ? std::wstring(text, SysStringLen(text)) : std::wstring(L"(none)");
    SysFreeString(text);
    return value;
}

std::wstring nameOf(IAccessible* object, long id)
{
    BSTR name = nullptr;
    object->get_accName(childId(id), &name);
    return take(name);
}

std::wstring descriptionOf(IAccessible* object, long id)
{
    BSTR description = nullptr;
    object->get_accDescription(childId(id), &description);
    return take(description);
}

long roleOf(IAccessible* object, long id)
{
    VARIANT role;
    VariantInit(&role);
    if (FAILED(object->get_accRole(childId(id), &role)) || role.vt != VT_I4)
        return -1;
    return role.lVal;
}

class Win32Accessibility : public testing::Test {
protected:
    void SetUp() override
    {
        CoInitialize(nullptr);
        // Not shown: what a screen reader reads does not depend on it, and a
        // shown window takes Wine seconds to take down.
        FormReader::read(form, *Published<TForm1>(), storedLayout(), "TFORM1");
        handlePendingMessages();
    }
    void TearDown() override
    {
        if (client != nullptr)
            client->Release();
        CoUninitialize();
    }

    IAccessible* clientObject()
    {
        if (client == nullptr)
            AccessibleObjectFromWindow(form.Handle(), static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                reinterpret_cast<void**>(&client));
        return client;
    }

    // The client area's child with that role and name, 0 if none.
    long childNamed(long role, const std::wstring& name)
    {
        long count = 0;
        clientObject()->get_accChildCount(&count);
        for (long id = 1; id <= count; ++id)
            if (roleOf(clientObject(), id) == role && nameOf(clientObject(), id) == name)
                return id;
        return 0;
    }

    TForm1 form;
    IAccessible* client = nullptr;
};

// The window's own object is the system's; Wine's answers neither its role
// nor its name.
TEST_F(Win32Accessibility, TheWindowIsAWindowNamedForm1)
{
    IAccessible* window = nullptr;
    ASSERT_EQ(AccessibleObjectFromWindow(form.Handle(), static_cast<DWORD>(OBJID_WINDOW), __uuidof(IAccessible),
                  reinterpret_cast<void**>(&window)),
        S_OK);
    VARIANT role;
    VariantInit(&role);
    const HRESULT answered = window->get_accRole(childId(kSelf), &role);
    const std::wstring name = nameOf(window, kSelf);
    window->Release();
    if (answered == E_NOTIMPL)
        GTEST_SKIP() << "the system's window object does not tell its role (Wine)";
    EXPECT_EQ(role.vt, VT_I4);
    EXPECT_EQ(role.lVal, ROLE_SYSTEM_WINDOW);
    EXPECT_EQ(name, L"Form1");
}

// The button as a window of the client area's (Wine's client object tells
// nothing of a child window), the paint box as a graphic element of it.
TEST_F(Win32Accessibility, TheClientAreaHoldsTheButtonAndThePaintBox)
{
    ASSERT_NE(clientObject(), nullptr);
    EXPECT_EQ(roleOf(clientObject(), kSelf), ROLE_SYSTEM_CLIENT);
    EXPECT_NE(FindWindowExW(form.Handle(), nullptr, L"BUTTON", L"НАРИСОВАТЬ"), nullptr) << "no button НАРИСОВАТЬ";
    EXPECT_NE(childNamed(ROLE_SYSTEM_GRAPHIC, L"Mandelbrot set"), 0) << "no graphic named Mandelbrot set";
}

// Through the button's own window: Wine's client object gives no child
// window's object, and Wine's object for a button window says it is a
// client area.
TEST_F(Win32Accessibility, TheButtonIsAPushButtonNamedByItsCaption)
{
    const HWND buttonWindow = FindWindowExW(form.Handle(), nullptr, L"BUTTON", L"НАРИСОВАТЬ");
    ASSERT_NE(buttonWindow, nullptr);
    IAccessible* button = nullptr;
    ASSERT_EQ(AccessibleObjectFromWindow(buttonWindow, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                  reinterpret_cast<void**>(&button)),
        S_OK);
    const long role = roleOf(button, kSelf);
    EXPECT_EQ(nameOf(button, kSelf), L"НАРИСОВАТЬ");
    button->Release();
    if (role == ROLE_SYSTEM_CLIENT)
        GTEST_SKIP() << "the system's object for a button window tells the role of a client area (Wine)";
    EXPECT_EQ(role, ROLE_SYSTEM_PUSHBUTTON);
}

TEST_F(Win32Accessibility, ThePaintBoxIsAGraphicThatSaysWhatItShows)
{
    ASSERT_NE(clientObject(), nullptr);
    const long paintBox = childNamed(ROLE_SYSTEM_GRAPHIC, L"Mandelbrot set");
    ASSERT_NE(paintBox, 0) << "no graphic named Mandelbrot set in the client area";
    const std::wstring description = descriptionOf(clientObject(), paintBox);
    EXPECT_NE(description.find(L"НАРИСОВАТЬ"), std::wstring::npos) << "it says what makes it show the picture";
    EXPECT_NE(description.find(L"Mandelbrot set"), std::wstring::npos) << "it says what it shows";

    long left = 0, top = 0, width = 0, height = 0;
    ASSERT_EQ(clientObject()->accLocation(&left, &top, &width, &height, childId(paintBox)), S_OK);
    POINT origin { 24, 9 };
    ClientToScreen(form.Handle(), &origin);
    EXPECT_EQ(left, origin.x);
    EXPECT_EQ(top, origin.y);
    EXPECT_EQ(width, 1204);
    EXPECT_EQ(height, 799);

    VARIANT hit;
    VariantInit(&hit);
    ASSERT_EQ(clientObject()->accHitTest(origin.x + 600, origin.y + 400, &hit), S_OK);
    EXPECT_EQ(hit.vt, VT_I4);
    EXPECT_EQ(hit.lVal, paintBox);
}

}
