/*
 * Answers a screen reader's request for the client area with a COM object that wraps the system's
 * own and adds the graphics to it. Each call that names a child first looks the id up among the
 * graphics: a match is answered here, anything else is forwarded to the system's object. The ids
 * depend on the system's child count, which is taken once at construction, so counting, lookup and
 * hit testing agree. The object lives by its reference count, and answer() gives up its own
 * reference once the system has made the result.
 */
#include "FormAccessible.h"

#include "SystemLibrary.h"

#include <atomic>

namespace {

using CreateStdAccessibleObjectFunction = HRESULT(WINAPI*)(HWND, LONG, REFIID, void**);
using LresultFromObjectFunction = LRESULT(WINAPI*)(REFIID, WPARAM, LPUNKNOWN);

// The system's client object, with the graphics after its own children.
class ClientAccessible final : public IAccessible {
public:
    // Takes over the caller's reference to the system's object, which the destructor releases.
    ClientAccessible(IAccessible* system, std::vector<FormAccessible::Graphic> graphics, HWND window)
        : m_system(system)
        , m_graphics(std::move(graphics))
        , m_window(window)
    {
        // Read once: if windows came or went later, a fresh count would shift the ids a client
        // already holds for the graphics.
        m_system->get_accChildCount(&m_systemChildren);
    }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override
    {
        if (id == __uuidof(IUnknown) || id == __uuidof(IDispatch) || id == __uuidof(IAccessible)) {
            *object = static_cast<IAccessible*>(this);
            // The pointer handed out carries a reference of its own, which the receiver must
            // release.
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_references; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        // Kept in a local, because the member is gone after the delete.
        const ULONG references = --m_references;
        if (references == 0)
            delete this;
        return references;
    }

    // IDispatch: a screen reader calls IAccessible directly.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override
    {
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
    {
        return E_NOTIMPL;
    }

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override { return m_system->get_accParent(parent); }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override
    {
        *count = m_systemChildren + static_cast<long>(m_graphics.size());
        return S_OK;
    }
    // For a graphic, S_FALSE with no object tells the client to go on asking this object, with the
    // same child id.
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override
    {
        if (graphic(child) != nullptr) {
            // An element of this object, not an object of its own.
            *object = nullptr;
            return S_FALSE;
        }
        return m_system->get_accChild(child, object);
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override
    {
        if (const auto* shown = graphic(child))
            return text(shown->name, name);
        return m_system->get_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override
    {
        if (graphic(child) != nullptr) {
            *value = nullptr;
            return S_FALSE;
        }
        return m_system->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override
    {
        if (const auto* shown = graphic(child))
            return text(shown->description, description);
        return m_system->get_accDescription(child, description);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override
    {
        if (graphic(child) != nullptr) {
            role->vt = VT_I4;
            role->lVal = ROLE_SYSTEM_GRAPHIC;
            return S_OK;
        }
        return m_system->get_accRole(child, role);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override
    {
        if (graphic(child) != nullptr) {
            state->vt = VT_I4;
            // Not marked focusable, since a graphic has no window to take the focus.
            state->lVal = STATE_SYSTEM_READONLY;
            return S_OK;
        }
        return m_system->get_accState(child, state);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override
    {
        if (graphic(child) != nullptr) {
            *help = nullptr;
            return S_FALSE;
        }
        return m_system->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override
    {
        if (graphic(child) != nullptr)
            return S_FALSE;
        return m_system->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override
    {
        if (graphic(child) != nullptr) {
            *shortcut = nullptr;
            return S_FALSE;
        }
        return m_system->get_accKeyboardShortcut(child, shortcut);
    }
    // Focus and selection can be forwarded whole: neither is ever on a graphic.
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override { return m_system->get_accFocus(child); }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override
    {
        return m_system->get_accSelection(children);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override
    {
        if (graphic(child) != nullptr) {
            *action = nullptr;
            return S_FALSE;
        }
        return m_system->get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override
    {
        if (graphic(child) != nullptr)
            return S_FALSE;
        return m_system->accSelect(flags, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override
    {
        const auto* shown = graphic(child);
        if (shown == nullptr)
            return m_system->accLocation(left, top, width, height, child);
        // The interface wants screen coordinates, the bounds are the client area's. Only the
        // corner needs converting: bounds 10, 20, 110, 70 in a client area at 300, 200 on the
        // screen give left 310, top 220, width 100, height 50.
        POINT origin { shown->bounds.left, shown->bounds.top };
        ClientToScreen(m_window, &origin);
        *left = origin.x;
        *top = origin.y;
        *width = shown->bounds.right - shown->bounds.left;
        *height = shown->bounds.bottom - shown->bounds.top;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override
    {
        if (graphic(start) != nullptr) {
            end->vt = VT_EMPTY;
            return S_FALSE;
        }
        return m_system->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override
    {
        POINT point { x, y };
        ScreenToClient(m_window, &point);
        // The graphics are tried before the system's object, which does not know them and would
        // name the client area instead. Where two overlap, the first in the list wins; PtInRect
        // leaves out the right and bottom edges.
        for (std::size_t n = 0; n < m_graphics.size(); ++n) {
            if (PtInRect(&m_graphics[n].bounds, point)) {
                child->vt = VT_I4;
                // The reverse of graphic(): with one system child, the graphic at index 0 has the
                // id 2.
                child->lVal = m_systemChildren + static_cast<long>(n) + 1;
                return S_OK;
            }
        }
        return m_system->accHitTest(x, y, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override
    {
        if (graphic(child) != nullptr)
            return DISP_E_MEMBERNOTFOUND;
        return m_system->accDoDefaultAction(child);
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

private:
    // Private, so that the object can end only through Release(), never on the stack or by a
    // delete from outside.
    ~ClientAccessible() { m_system->Release(); }

    // The graphic a child id names: the system's children come first.
    const FormAccessible::Graphic* graphic(const VARIANT& child) const
    {
        // Ids start at 1, and 0 is the client area itself. With two system children, 1 and 2 are
        // theirs and 3 is the first graphic; if that is the only one, 4 gives null and is left to
        // the system's object.
        if (child.vt != VT_I4 || child.lVal <= m_systemChildren)
            return nullptr;
        const auto index = static_cast<std::size_t>(child.lVal - m_systemChildren - 1);
        return index < m_graphics.size() ? &m_graphics[index] : nullptr;
    }

    // The caller frees the string. An empty text gives an empty string, not null, so null here
    // means that memory ran out.
    static HRESULT text(const std::wstring& value, BSTR* result)
    {
        *result = SysAllocStringLen(value.data(), static_cast<UINT>(value.size()));
        return *result != nullptr ? S_OK : E_OUTOFMEMORY;
    }

    IAccessible* m_system;
    // A copy, because a client may hold this object long after answer() has returned.
    std::vector<FormAccessible::Graphic> m_graphics;
    HWND m_window;
    long m_systemChildren { 0 };
    // Starts at 1 for the creator, whose reference answer() releases.
    std::atomic<ULONG> m_references { 1 };
};

}

namespace FormAccessible {

LRESULT answer(HWND window, WPARAM flags, LPARAM objectId, const std::vector<Graphic>& graphics)
{
    // Compared as 32 bits: OBJID_CLIENT is negative as a LONG, and a 64-bit LPARAM may hold it
    // without the sign extended.
    if (static_cast<LONG>(objectId) != OBJID_CLIENT)
        return 0;
    // Loaded only when a screen reader asks: most runs never need it.
    static const auto createStandard
        = SystemLibrary::function<CreateStdAccessibleObjectFunction>(L"oleacc.dll", "CreateStdAccessibleObject");
    static const auto resultFromObject
        = SystemLibrary::function<LresultFromObjectFunction>(L"oleacc.dll", "LresultFromObject");
    // Each lookup is made once, so a function not found stays null for the whole run, and the
    // system answers without the graphics.
    if (createStandard == nullptr || resultFromObject == nullptr)
        return 0;
    IAccessible* system = nullptr;
    if (FAILED(createStandard(window, OBJID_CLIENT, __uuidof(IAccessible), reinterpret_cast<void**>(&system)))
        || system == nullptr)
        return 0;
    auto* client = new ClientAccessible(system, graphics, window);
    const LRESULT result = resultFromObject(__uuidof(IAccessible), flags, client);
    // The result keeps the object alive by references of its own; if making it failed, this
    // release deletes the object.
    client->Release();
    return result;
}

}
