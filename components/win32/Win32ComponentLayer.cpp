/*
 * Fits the Win32 form, button and paint box to the component layer, which handles them as plain
 * TObjects. Win32Widgets supplies the classes and calls with which ComponentTable is instantiated,
 * and the constructor hands the resulting tables to the base class. The overrides cast each object
 * back to its class to store names, data and tab order.
 */
#include "Win32ComponentLayer.h"

#include "ComponentTable.h"
#include "TButton.h"
#include "TForm.h"
#include "TPaintBox.h"

#include <memory>

namespace {

// The Win32 form's classes, and how a stored value reaches them.
struct Win32Widgets {
    using Form = TForm;
    using Button = TButton;
    using PaintBox = TPaintBox;

    // TForm::SetBounds() takes the client area's size.
    static void SetFormBounds(TForm& form, const StoredRect& rect) { SetBounds(form, rect); }
    template <typename Control>
    static void SetBounds(Control& control, const StoredRect& rect)
    {
        control.SetBounds(rect.x, rect.y, rect.width, rect.height);
    }
    static void SetCaption(TForm& form, const std::string& caption) { form.SetCaption(caption); }
    static void SetCaption(TButton& button, const std::string& caption) { button.SetCaption(caption); }
    template <typename Control>
    static TObject* Create(TObject& form)
    {
        // A reference cast: an object that is not a TForm throws std::bad_cast.
        auto& parent = dynamic_cast<TForm&>(form);
        auto control = std::make_unique<Control>(parent);
        // Taken before the move empties control; the pointer stays good because the form now owns
        // the same object.
        TObject* created = control.get();
        parent.Adopt(std::move(control));
        return created;
    }
};

using Win32ComponentTable = ComponentTable<Win32Widgets>;

}

Win32ComponentLayer::Win32ComponentLayer()
    : ComponentLayer(Win32ComponentTable::formClass(), Win32ComponentTable::componentClasses())
{
}

void Win32ComponentLayer::setName(TObject& object, const std::string& name)
{
    dynamic_cast<TComponent&>(object).SetName(name);
}

bool Win32ComponentLayer::keepData(TObject& object, const std::string& name, const StoredValue& value)
{
    // False tells the caller that nothing was kept.
    if (IsToolkitProperty(name))
        return false;
    // A repeated name replaces the earlier value.
    dynamic_cast<TComponent&>(object).Data()[name] = value;
    return true;
}

void Win32ComponentLayer::setTabOrder(const std::vector<TObject*>& components)
{
    std::vector<TButton*> order;
    TForm* form = nullptr;
    for (TObject* component : components) {
        // Only buttons take the focus; the reader has checked the names.
        if (auto* button = dynamic_cast<TButton*>(component)) {
            order.push_back(button);
            // The last button's form receives the whole list, so the components must share one
            // form. Without a button no order is set.
            form = &button->Parent();
        }
    }
    if (form != nullptr)
        form->SetTabOrder(order);
}
