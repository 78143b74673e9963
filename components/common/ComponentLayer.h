#pragma once

#include "Published.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

// What a form of the component layer (over Qt, over Win32) gives the layout
// reader: for each class a layout may name, how to create it and a table of
// the stored properties it takes and the events it has. The reader checks
// every name and type against these tables before it calls a setter, so a
// setter gets only a value of the type its entry names.
//
// A form of the layer implements ComponentLayer over the one table of
// ComponentTable.h, which builds its entries with Property<>() and Event<>():
//
//     Property<TButton, std::string>("text", [](TButton& button, const std::string& text) { ... }),
//     Event<TButton>("OnClick", [](TButton& button, const TNotifyEvent& handler) { ... }),

// Values as a layout stores them, in the units it stores them in.
struct StoredRect {
    std::int32_t x { 0 };
    std::int32_t y { 0 };
    std::int32_t width { 0 };
    std::int32_t height { 0 };
};

struct StoredColor {
    std::int32_t red { 0 };
    std::int32_t green { 0 };
    std::int32_t blue { 0 };
    std::int32_t alpha { 255 };
};

// A number, a UTF-8 string, a rectangle or a colour.
using StoredValue = std::variant<std::int32_t, std::string, StoredRect, StoredColor>;

// How a layout names each type of value; in the order of StoredValue.
inline constexpr std::string_view kStoredValueTypeNames[] = { "number", "string", "rect", "color" };
static_assert(std::size(kStoredValueTypeNames) == std::variant_size_v<StoredValue>, "every type of value has a name");

struct ComponentProperty {
    std::string name;
    // The StoredValue alternative the property takes.
    std::size_t type { 0 };
    std::function<void(TObject& object, const StoredValue& value)> set;
};

// An event of the one kind the layer has, TNotifyEvent.
struct ComponentEvent {
    std::string name;
    // Binds a handler to the event of the component.
    std::function<void(TObject& component, const TNotifyEvent& handler)> bind;
};

struct ComponentClass {
    std::string name;
    // Creates one on the form, which owns it. Empty for the form's own table.
    std::function<TObject*(TObject& form)> create;
    std::vector<ComponentProperty> properties;
    std::vector<ComponentEvent> events;

    const ComponentProperty* property(std::string_view propertyName) const
    {
        return EntryNamed(properties, propertyName);
    }
    const ComponentEvent* event(std::string_view eventName) const { return EntryNamed(events, eventName); }
};

class ComponentLayer {
public:
    virtual ~ComponentLayer() = default;

    // The properties every form takes, whatever its class.
    const ComponentClass& formClass() const { return m_formClass; }
    // The component class of that name; nullptr if the layer has none.
    const ComponentClass* componentClass(std::string_view name) const { return EntryNamed(m_componentClasses, name); }
    virtual void setName(TObject& object, const std::string& name) = 0;
    // Keeps a value the layout marks as data only (as Qt Designer marks its
    // own, stdset="0") on the object; false if the object has a property of
    // that name, which data must not shadow.
    virtual bool keepData(TObject& object, const std::string& name, const StoredValue& value) = 0;
    // The components in the order the keyboard focus moves through them.
    virtual void setTabOrder(const std::vector<TObject*>& components) = 0;

protected:
    ComponentLayer(ComponentClass formClass, std::vector<ComponentClass> componentClasses)
        : m_formClass(std::move(formClass))
        , m_componentClasses(std::move(componentClasses))
    {
    }

private:
    ComponentClass m_formClass;
    std::vector<ComponentClass> m_componentClasses;
};

// What a layout's data must not shadow, on a form whose toolkit keeps no
// table of its controls' properties to look in (Qt's meta-objects are one):
// the properties, by the layout's names, that a window and a control have
// beyond those a layout may store.
inline constexpr std::string_view kToolkitProperties[] = { "objectName", "enabled", "visible", "font", "palette",
    "cursor", "toolTip", "focusPolicy", "minimumSize", "maximumSize", "size", "pos", "default", "autoDefault", "flat",
    "checkable", "checked", "icon", "windowIcon", "windowState" };

inline bool IsToolkitProperty(std::string_view name)
{
    for (const std::string_view property : kToolkitProperties)
        if (property == name)
            return true;
    return false;
}

// The StoredValue alternative that holds a Value; a compile error if none does.
template <typename Value, std::size_t index = 0>
constexpr std::size_t StoredValueIndex()
{
    if constexpr (std::is_same_v<std::variant_alternative_t<index, StoredValue>, Value>)
        return index;
    else
        return StoredValueIndex<Value, index + 1>();
}

template <typename Component, typename Value>
ComponentProperty Property(std::string name, std::type_identity_t<std::function<void(Component&, const Value&)>> set)
{
    return {
        std::move(name),
        StoredValueIndex<Value>(),
        [set = std::move(set)](TObject& object, const StoredValue& value) {
            set(dynamic_cast<Component&>(object), std::get<Value>(value));
        },
    };
}

template <typename Component>
ComponentEvent Event(std::string name, std::type_identity_t<std::function<void(Component&, const TNotifyEvent&)>> bind)
{
    return {
        std::move(name),
        [bind = std::move(bind)](
            TObject& component, const TNotifyEvent& handler) { bind(dynamic_cast<Component&>(component), handler); },
    };
}
