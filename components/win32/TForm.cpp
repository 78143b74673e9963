/*
 * Creates the top-level window of a form and passes its messages on to the controls the form owns.
 * WM_NCCREATE ties the window to its object through the window's user data; from then on
 * windowProcedure() hands messages to handle(), until the destructor cuts the tie. Paint boxes
 * have no window, so the form paints them and describes them to screen readers, while a button
 * reports its click by WM_COMMAND and is found by its handle. The tab order holds plain pointers
 * to buttons that have to stay alive in m_controls.
 */
#include "TForm.h"

#include "FormAccessible.h"
#include "FormContract.h"
#include "TButton.h"
#include "TControl.h"
#include "TPaintBox.h"
#include "WideString.h"

namespace {

constexpr wchar_t kWindowClass[] = L"TForm";
constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW;
constexpr DWORD kExtendedStyle = 0;

// Gives an empty text both when the layout has no such value and when the value is not a string.
std::wstring storedText(TComponent& component, const char* name)
{
    const auto value = component.Data().find(name);
    if (value == component.Data().end())
        return {};
    const auto* text = std::get_if<std::string>(&value->second);
    return text != nullptr ? toWide(*text) : std::wstring();
}

void registerWindowClass(WNDPROC procedure)
{
    // The static's initializer runs once, so the class is registered by the first form and shared
    // by later ones.
    static const bool registered = [procedure] {
        const HINSTANCE instance = GetModuleHandleW(nullptr);
        WNDCLASSEXW windowClass {};
        windowClass.cbSize = sizeof windowClass;
        windowClass.style = CS_HREDRAW | CS_VREDRAW;
        windowClass.lpfnWndProc = procedure;
        windowClass.hInstance = instance;
        windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
        // The platform's default window colour.
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        windowClass.lpszClassName = kWindowClass;
        windowClass.hIcon = static_cast<HICON>(
            LoadImageW(instance, L"MAINICON", IMAGE_ICON, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), 0));
        windowClass.hIconSm = static_cast<HICON>(LoadImageW(
            instance, L"MAINICON", IMAGE_ICON, GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
        return RegisterClassExW(&windowClass) != 0;
    }();
    (void)registered;
}

}

TForm::TForm()
{
    registerWindowClass(windowProcedure);
    // The last argument comes back in WM_NCCREATE as lpCreateParams. The style lacks WS_VISIBLE,
    // so the window stays hidden until Show().
    m_handle = CreateWindowExW(kExtendedStyle, kWindowClass, L"", kStyle, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
        CW_USEDEFAULT, nullptr, nullptr, GetModuleHandleW(nullptr), this);
}

TForm::~TForm()
{
    // The controls go first: a button's window is a child of this one.
    m_controls.clear();
    // A window the user closed is already destroyed while its handle is still kept here.
    if (m_handle != nullptr && IsWindow(m_handle)) {
        // With the user data cleared, the messages DestroyWindow() sends go to the default
        // procedure, not to a form half taken down; a main form destroyed this way posts no quit
        // message.
        SetWindowLongPtrW(m_handle, GWLP_USERDATA, 0);
        DestroyWindow(m_handle);
    }
}

void TForm::SetBounds(int left, int top, int clientWidth, int clientHeight)
{
    // AdjustWindowRectEx() grows the rectangle outwards, so left and top turn negative: with
    // borders of 8 and a caption of 31, a 400x300 client area becomes -8, -31, 408, 308, a frame
    // of 416x339.
    RECT frame { 0, 0, clientWidth, clientHeight };
    AdjustWindowRectEx(&frame, kStyle, FALSE, kExtendedStyle);
    SetWindowPos(m_handle, nullptr, left, top, frame.right - frame.left, frame.bottom - frame.top,
        SWP_NOZORDER | SWP_NOACTIVATE);
}

// The layout is in pixels: on a monitor of another scale the frame changes
// and the client area keeps its size, at the place Windows suggests. The
// frame is measured as it comes out, whatever the system makes of the scale.
void TForm::keepClientSize(const RECT& suggested)
{
    // This has to be read before the first SetWindowPos(), which changes the client area.
    RECT wanted;
    GetClientRect(m_handle, &wanted);
    constexpr UINT kFlags = SWP_NOZORDER | SWP_NOACTIVATE;
    SetWindowPos(m_handle, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
        suggested.bottom - suggested.top, kFlags);
    RECT client;
    GetClientRect(m_handle, &client);
    RECT frame;
    GetWindowRect(m_handle, &frame);
    // The frame is corrected by what the client area is off: if 400 was wanted and 500 came out in
    // a frame of 516, the new width is 516 + 400 - 500 = 416.
    SetWindowPos(m_handle, nullptr, 0, 0, frame.right - frame.left + wanted.right - client.right,
        frame.bottom - frame.top + wanted.bottom - client.bottom, kFlags | SWP_NOMOVE);
}

void TForm::SetCaption(const std::string& caption) { SetWindowTextW(m_handle, toWide(caption).c_str()); }

// The order of adoption is the order of painting, so a later paint box covers an earlier one where
// they overlap.
void TForm::Adopt(std::unique_ptr<TControl> control) { m_controls.push_back(std::move(control)); }

void TForm::Show()
{
    ShowWindow(m_handle, SW_SHOW);
    // Has the first paint done now instead of when the message loop gets to it.
    UpdateWindow(m_handle);
}

LRESULT CALLBACK TForm::windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* form = static_cast<TForm*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        // Messages come before CreateWindowExW returns the handle.
        form->m_handle = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    }
    // Null for messages that arrive before WM_NCCREATE and for those after the destructor has
    // cleared it.
    auto* form = reinterpret_cast<TForm*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (form == nullptr)
        return DefWindowProcW(window, message, wParam, lParam);
    return form->handle(message, wParam, lParam);
}

// Can run while the constructor is still inside CreateWindowExW(); the control list exists by then
// and is empty. A case that breaks goes on to the default procedure, one that returns does not.
LRESULT TForm::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        paint();
        return 0;
    case WM_COMMAND:
        // BN_CLICKED is 0, the same code a menu choice carries; a nonzero lParam, the control's
        // window, tells them apart.
        if (HIWORD(wParam) == BN_CLICKED && lParam != 0) {
            click(reinterpret_cast<HWND>(lParam));
            return 0;
        }
        break;
    case WM_SIZE:
        for (const auto& control : m_controls)
            if (auto* paintBox = dynamic_cast<TPaintBox*>(control.get()))
                paintBox->Canvas()->ClientAreaResized();
        break;
    case WM_SETFOCUS:
        // The button is the only control that takes the focus.
        if (!m_tabOrder.empty())
            SetFocus(m_tabOrder.front()->Handle());
        return 0;
    case WM_DPICHANGED:
        // Windows passes the suggested frame in lParam and the new DPI in wParam.
        keepClientSize(*reinterpret_cast<const RECT*>(lParam));
        for (const auto& control : m_controls)
            if (auto* button = dynamic_cast<TButton*>(control.get()))
                button->ScaleTo(LOWORD(wParam));
        return 0;
    case WM_GETOBJECT:
        // Zero means there is no answer for this request, and the default procedure replies
        // instead.
        if (const LRESULT object = FormAccessible::answer(m_handle, wParam, lParam, accessibleGraphics()))
            return object;
        break;
    case WM_DESTROY:
        // Closing another form leaves the message loop running.
        if (m_main)
            PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(m_handle, message, wParam, lParam);
}

std::vector<FormAccessible::Graphic> TForm::accessibleGraphics()
{
    std::vector<FormAccessible::Graphic> graphics;
    for (const auto& control : m_controls) {
        if (auto* paintBox = dynamic_cast<TPaintBox*>(control.get())) {
            // Client coordinates, left and top plus size, taken afresh for each request so that
            // moved boxes are reported where they are.
            const RECT bounds { paintBox->Left(), paintBox->Top(), paintBox->Left() + paintBox->Width(),
                paintBox->Top() + paintBox->Height() };
            graphics.push_back({ bounds, storedText(*paintBox, kAccessibleNameData),
                storedText(*paintBox, kAccessibleDescriptionData) });
        }
    }
    return graphics;
}

void TForm::paint()
{
    PAINTSTRUCT paintStruct;
    // BeginPaint() also marks the area as painted; without it and its EndPaint(), Windows would
    // send WM_PAINT again without end.
    const HDC context = BeginPaint(m_handle, &paintStruct);
    for (const auto& control : m_controls)
        if (auto* paintBox = dynamic_cast<TPaintBox*>(control.get()))
            paintBox->Paint(context, paintStruct.rcPaint);
    EndPaint(m_handle, &paintStruct);
}

void TForm::click(HWND buttonWindow)
{
    // The form's own buttons, known by their class: any other window that
    // reports a click to the form (a control a later layout adds, a window
    // another program made a child) is none of them.
    for (const auto& control : m_controls) {
        auto* button = dynamic_cast<TButton*>(control.get());
        if (button != nullptr && button->Handle() == buttonWindow) {
            // Returning at once matters: a handler that adopts a control can reallocate m_controls
            // and invalidate the loop's iterator.
            button->Click();
            return;
        }
    }
}
