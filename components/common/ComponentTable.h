#pragma once

#include "ComponentLayer.h"
#include "FormContract.h"

#include <string>
#include <utility>
#include <vector>

// The classes a stored layout may name, with the stored properties and the
// events each takes, by the names Qt Designer gives them: the same for every
// form of the component layer. Widgets names the form's classes and how a
// stored value reaches them:
//
//     struct Widgets {
//         using Form = TForm;
//         using Button = TButton;
//         using PaintBox = TPaintBox;
//         // The frame's position on the screen and the client area's size.
//         static void SetFormBounds(Form&, const StoredRect&);
//         // A control's place in the client area.
//         template <typename Control> static void SetBounds(Control&, const StoredRect&);
//         static void SetCaption(Form&, const std::string&);
//         static void SetCaption(Button&, const std::string&);
//         // Creates one on the form, which owns it.
//         template <typename Control> static TObject* Create(TObject& form);
//     };
template <typename Widgets>
struct ComponentTable {
    using Form = typename Widgets::Form;
    using Button = typename Widgets::Button;
    using PaintBox = typename Widgets::PaintBox;
    static_assert(FormOfTheComponentLayer<Form, Button, PaintBox>, "the classes ui/ and app/ use");
    // SetPixel() is inlined through it.
    static_assert(std::is_final_v<CanvasOf<PaintBox>>, "a form's canvas is final");

    static ComponentClass formClass()
    {
        return {
            "TForm",
            {},
            {
                // A window's stored position is its frame's; its size is the client area's.
                Property<Form, StoredRect>("geometry", Widgets::SetFormBounds),
                Property<Form, std::string>("windowTitle", caption<Form>),
            },
            {},
        };
    }

    static std::vector<ComponentClass> componentClasses()
    {
        ComponentClass button {
            "TButton",
            Widgets::template Create<Button>,
            {
                geometry<Button>(),
                Property<Button, std::string>("text", caption<Button>),
            },
            {
                Event<Button>("OnClick", setOnClick),
            },
        };
        ComponentClass paintBox { "TPaintBox", Widgets::template Create<PaintBox>, { geometry<PaintBox>() }, {} };
        return { std::move(button), std::move(paintBox) };
    }

private:
    template <typename Control>
    static void caption(Control& control, const std::string& text)
    {
        Widgets::SetCaption(control, text);
    }
    static void setOnClick(Button& button, const TNotifyEvent& handler) { button.OnClick = handler; }
    template <typename Control>
    static ComponentProperty geometry()
    {
        return Property<Control, StoredRect>("geometry", Widgets::template SetBounds<Control>);
    }
};
