#pragma once

#include "ComponentLayer.h"
#include "ComponentTable.h"

#include <memory>
#include <string>
#include <vector>

// The component layer of a form whose window owns its controls and whose
// components keep their names and data themselves (the Win32 and web forms;
// Qt's keeps them in its own objects). Form must offer SetBounds(),
// SetCaption(), Adopt() and SetTabOrder(); the button SetBounds(),
// SetCaption() and Parent(); a component SetName() and Data().
template <typename TheForm, typename TheButton, typename ThePaintBox, typename TheComponent>
class OwnedControlLayer final : public ComponentLayer {
public:
    OwnedControlLayer()
        : ComponentLayer(Table::formClass(), Table::componentClasses())
    {
    }

    void setName(TObject& object, const std::string& name) override
    {
        dynamic_cast<TheComponent&>(object).SetName(name);
    }

    bool keepData(TObject& object, const std::string& name, const StoredValue& value) override
    {
        if (IsToolkitProperty(name))
            return false;
        dynamic_cast<TheComponent&>(object).Data()[name] = value;
        return true;
    }

    void setTabOrder(const std::vector<TObject*>& components) override
    {
        std::vector<TheButton*> order;
        TheForm* form = nullptr;
        for (TObject* component : components) {
            // Only buttons take the focus; the reader has checked the names.
            if (auto* button = dynamic_cast<TheButton*>(component)) {
                order.push_back(button);
                form = &button->Parent();
            }
        }
        if (form != nullptr)
            form->SetTabOrder(order);
    }

private:
    // The form's classes, and how a stored value reaches them.
    struct Widgets {
        using Form = TheForm;
        using Button = TheButton;
        using PaintBox = ThePaintBox;

        // The form's SetBounds() takes the client area's size.
        static void SetFormBounds(TheForm& form, const StoredRect& rect) { SetBounds(form, rect); }
        template <typename Control>
        static void SetBounds(Control& control, const StoredRect& rect)
        {
            control.SetBounds(rect.x, rect.y, rect.width, rect.height);
        }
        static void SetCaption(Form& form, const std::string& caption) { form.SetCaption(caption); }
        static void SetCaption(Button& button, const std::string& caption) { button.SetCaption(caption); }
        template <typename Control>
        static TObject* Create(TObject& form)
        {
            auto& parent = dynamic_cast<Form&>(form);
            auto control = std::make_unique<Control>(parent);
            TObject* created = control.get();
            parent.Adopt(std::move(control));
            return created;
        }
    };
    using Table = ComponentTable<Widgets>;
};
