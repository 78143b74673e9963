#pragma once

#include "TObject.h"

#include <any>
#include <concepts>
#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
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
// a member function returning void whose parameter types the component layer
// names (ParameterTypeName below): a handler of any other shape does not
// compile. The reader binds a handler only to an event whose parameters are
// exactly the handler's, and fills a field only with a component its type
// can hold.

// The parameter types an event passes, compared as C++ types and written as
// a stored layout writes them: "TObject*".
class Signature {
public:
    template <typename... Parameters>
    static Signature Of();

    const std::string& text() const { return m_text; }
    bool operator==(const Signature& other) const { return m_type == other.m_type; }

private:
    Signature(std::type_index type, std::string text)
        : m_type(type)
        , m_text(std::move(text))
    {
    }

    std::type_index m_type;
    std::string m_text;
};

// How a stored layout writes a parameter type. Only types named here can be
// parameters of a published handler or of an event.
template <typename T>
struct ParameterTypeName;

template <>
struct ParameterTypeName<TObject*> {
    static constexpr std::string_view value = "TObject*";
};

// clang-format 14 cannot lay out requires-expressions and clauses.
// clang-format off
template <typename T>
concept NamedParameterType = requires {
    { ParameterTypeName<T>::value } -> std::convertible_to<std::string_view>;
};
// clang-format on

template <typename... Parameters>
Signature Signature::Of()
{
    static_assert((NamedParameterType<Parameters> && ...), "a handler's parameter types must be named by ParameterTypeName");
    std::string text;
    ((text += (text.empty() ? "" : ","), text += ParameterTypeName<Parameters>::value), ...);
    return Signature(typeid(void(Parameters...)), text);
}

// The entry of that name in a table of named entries; nullptr if none.
template <typename Entry>
const Entry* EntryNamed(const std::vector<Entry>& entries, std::string_view name)
{
    for (const Entry& entry : entries)
        if (entry.name == name)
            return &entry;
    return nullptr;
}

// A handler bound to one form, as an event holds it: a
// std::function<void(Parameters...)> for the handler's Signature.
using BoundHandler = std::any;

struct PublishedField {
    std::string name;
    // Stores the component in this field of the form; false if the field's
    // type cannot hold it.
    std::function<bool(TObject& form, TObject& component)> store;
    std::function<bool(const TObject& form)> isFilled;
};

struct PublishedHandler {
    std::string name;
    Signature signature;
    std::function<BoundHandler(TObject& form)> bind;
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
template <typename Form, typename... Parameters>
    requires std::derived_from<Form, TObject> && (NamedParameterType<Parameters> && ...)
PublishedHandler Handler(std::string name, void (Form::*method)(Parameters...))
// clang-format on
{
    return {
        std::move(name),
        Signature::Of<Parameters...>(),
        [method](TObject& object) -> BoundHandler {
            Form* form = &dynamic_cast<Form&>(object);
            return std::function<void(Parameters...)>([form, method](Parameters... arguments) { (form->*method)(arguments...); });
        },
    };
}
