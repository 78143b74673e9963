#pragma once

#include "TObject.h"

#include <concepts>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// How a form class publishes its fields and handlers by name, so that a
// stored layout can fill the fields with the components it creates and bind
// the components' events to the handlers. Standard C++ only: every form of
// the component layer reads the same description.
//
// A form class specialises Published<> in its unit, declaring the
// specialisation next to the class so that every caller sees it:
//
//     // Unit1.h
//     template <>
//     const PublishedClass* Published<TForm1>();
//
//     // Unit1.cpp
//     template <>
//     const PublishedClass* Published<TForm1>()
//     {
//         static const PublishedClass published { "TForm1",
//             { Field("Button1", &TForm1::Button1), Field("PaintBox1", &TForm1::PaintBox1) },
//             { Handler("Button1Click", &TForm1::Button1Click) } };
//         return &published;
//     }
//
// A field is a member pointer to a pointer to a component class; a handler is
// a member function void (TObject* Sender), the one kind of event the
// component layer has (TNotifyEvent): a handler of any other shape does not
// compile. The reader binds a handler only to an event written with its
// parameters, and fills a field only with a component its type can hold.

// How a stored layout writes the parameters of that event and its handlers.
inline constexpr std::string_view kNotifyEventParameters = "TObject*";

// The entry of that name in a table of named entries; nullptr if none.
template <typename Entry>
const Entry* EntryNamed(const std::vector<Entry>& entries, std::string_view name)
{
    for (const Entry& entry : entries)
        if (entry.name == name)
            return &entry;
    return nullptr;
}

struct PublishedField {
    std::string name;
    // Stores the component in this field of the form; false if the field's
    // type cannot hold it.
    std::function<bool(TObject& form, TObject& component)> store;
    std::function<bool(const TObject& form)> isFilled;
};

struct PublishedHandler {
    std::string name;
    // The handler bound to one form, as an event holds it.
    std::function<TNotifyEvent(TObject& form)> bind;
};

struct PublishedClass {
    std::string name;
    std::vector<PublishedField> fields;
    std::vector<PublishedHandler> handlers;

    const PublishedField* field(std::string_view fieldName) const { return EntryNamed(fields, fieldName); }
    const PublishedHandler* handler(std::string_view handlerName) const { return EntryNamed(handlers, handlerName); }
};

// What a form class publishes; nothing unless its unit specialises this.
template <typename Form>
const PublishedClass* Published()
{
    return nullptr;
}

// clang-format off
template <typename Form, typename Component>
    requires std::derived_from<Form, TObject> && std::derived_from<Component, TObject>
PublishedField Field(std::string name, Component* Form::*member)
// clang-format on
{
    return {
        std::move(name),
        [member](TObject& form, TObject& component) {
            auto* typed = dynamic_cast<Component*>(&component);
            if (typed == nullptr)
                return false;
            dynamic_cast<Form&>(form).*member = typed;
            return true;
        },
        [member](const TObject& form) { return dynamic_cast<const Form&>(form).*member != nullptr; },
    };
}

// clang-format off
template <typename Form>
    requires std::derived_from<Form, TObject>
PublishedHandler Handler(std::string name, void (Form::*method)(TObject*))
// clang-format on
{
    return {
        std::move(name),
        [method](TObject& object) -> TNotifyEvent {
            Form* form = &dynamic_cast<Form&>(object);
            return [form, method](TObject* sender) { (form->*method)(sender); };
        },
    };
}
