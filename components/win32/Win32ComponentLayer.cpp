#include "Win32ComponentLayer.h"

#include "TButton.h"
#include "TForm.h"
#include "TPaintBox.h"

#include <memory>

namespace {

template <typename Control>
ComponentProperty Geometry()
{
    return Property<Control, StoredRect>("geometry",
        [](Control& control, const StoredRect& rect) { control.SetBounds(rect.x, rect.y, rect.width, rect.height); });
}

template <typename Control>
TObject* create(TObject& form)
{
    auto& parent = dynamic_cast<TForm&>(form);
    auto control = std::make_unique<Control>(parent);
    TObject* created = control.get();
    parent.Adopt(std::move(control));
    return created;
}

const ComponentClass kForm {
    "TForm",
    {},
    {
        // A window's stored position is its frame's; its size is the client area's.
        Property<TForm, StoredRect>("geometry", [](TForm& form, const StoredRect& rect) { form.SetBounds(rect.x, rect.y, rect.width, rect.height); }),
        Property<TForm, std::string>("windowTitle", [](TForm& form, const std::string& title) { form.SetCaption(title); }),
    },
    {},
};

const ComponentClass kButton {
    "TButton",
    create<TButton>,
    {
        Geometry<TButton>(),
        Property<TButton, std::string>("text", [](TButton& button, const std::string& text) { button.SetCaption(text); }),
    },
    {
        Event<TButton, TObject*>("OnClick", [](TButton& button, std::function<void(TObject*)> handler) { button.OnClick = std::move(handler); }),
    },
};

const ComponentClass kPaintBox {
    "TPaintBox",
    create<TPaintBox>,
    { Geometry<TPaintBox>() },
    {},
};

// What a layout's data must not shadow: the properties, by the layout's
// names, that a window and a control have beyond those a layout may store.
constexpr std::string_view kToolkitProperties[] = {
    "objectName", "enabled", "visible", "font", "palette", "cursor", "toolTip", "focusPolicy", "minimumSize", "maximumSize", "size", "pos",
    "default", "autoDefault", "flat", "checkable", "checked", "icon", "windowIcon", "windowState"
};

bool isToolkitProperty(std::string_view name)
{
    for (const std::string_view property : kToolkitProperties)
        if (property == name)
            return true;
    return false;
}

}

Win32ComponentLayer::Win32ComponentLayer()
    : ComponentLayer(kForm, { kButton, kPaintBox })
{
}

void Win32ComponentLayer::setName(TObject& object, const std::string& name)
{
    dynamic_cast<TComponent&>(object).SetName(name);
}

bool Win32ComponentLayer::keepData(TObject& object, const std::string& name, const StoredValue& value)
{
    if (isToolkitProperty(name))
        return false;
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
            form = &button->Parent();
        }
    }
    if (form != nullptr)
        form->SetTabOrder(order);
}
