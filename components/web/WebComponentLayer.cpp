/*
 * Fits the web form's classes to the shared component table, which creates controls and sets their
 * properties through WebWidgets. The layer itself handles names, values kept as data and the tab
 * order. Objects arrive as TObject and are cast to the class a step needs; a reference cast throws
 * std::bad_cast for any other class.
 */
#include "WebComponentLayer.h"

#include "ComponentTable.h"
#include "TButton.h"
#include "TForm.h"
#include "TPaintBox.h"

#include <memory>

namespace {

// The web form's classes, and how a stored value reaches them.
struct WebWidgets {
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
        auto& parent = dynamic_cast<TForm&>(form);
        auto control = std::make_unique<Control>(parent);
        // Taken before the move, which leaves the unique_ptr empty: the form owns the control from
        // here on, and the caller gets a plain pointer.
        TObject* created = control.get();
        parent.Adopt(std::move(control));
        return created;
    }
};

using WebComponentTable = ComponentTable<WebWidgets>;

}

WebComponentLayer::WebComponentLayer()
    : ComponentLayer(WebComponentTable::formClass(), WebComponentTable::componentClasses())
{
}

void WebComponentLayer::setName(TObject& object, const std::string& name)
{
    dynamic_cast<TComponent&>(object).SetName(name);
}

bool WebComponentLayer::keepData(TObject& object, const std::string& name, const StoredValue& value)
{
    // False tells the caller that the value was not kept.
    if (IsToolkitProperty(name))
        return false;
    dynamic_cast<TComponent&>(object).Data()[name] = value;
    return true;
}

void WebComponentLayer::setTabOrder(const std::vector<TObject*>& components)
{
    std::vector<TButton*> order;
    TForm* form = nullptr;
    for (TObject* component : components) {
        // Only buttons take the focus; the reader has checked the names.
        if (auto* button = dynamic_cast<TButton*>(component)) {
            order.push_back(button);
            form = &button->Parent();
        }
    }
    // The form is the last button's, so the list must come from a single form; without a button
    // nothing is sent.
    if (form != nullptr)
        form->SetTabOrder(order);
}
