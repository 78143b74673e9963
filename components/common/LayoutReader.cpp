/*
 * Takes the XML one node at a time and acts on each as it arrives, with no tree and no going back.
 * readDocument() hands the top-level elements out; readForm() and readComponent() enter what they
 * build in m_objects, where the tab order and the connections look names up, so those have to come
 * after the widget. A method that reads an element starts just behind its start tag and returns
 * with its end tag consumed. Each refusal goes through fail(), which throws and undoes nothing
 * already built.
 */
#include "LayoutReader.h"

#include "Exceptions.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string_view>

namespace {

constexpr int kColorComponentMax = 255;

// True for empty text too. These four characters are all that XML counts as white space, so a
// no-break space is text.
bool isWhiteSpace(std::string_view text)
{
    return std::all_of(
        text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
}

// A rectangle's last pixel along one axis, origin + size - 1, as an int.
bool edgeFits(std::int32_t origin, std::int32_t size)
{
    // Widened before the addition, which could overflow 32 bits. Both end and the last pixel must
    // fit: origin 2147483647 with size 1 gives end 2147483648 and fails; origin -2147483648 with
    // size 0 gives end - 1 = -2147483649 and fails.
    const std::int64_t end = std::int64_t { origin } + size;
    return end <= std::numeric_limits<std::int32_t>::max() && end - 1 >= std::numeric_limits<std::int32_t>::min();
}

// A signed 32-bit number in decimal digits, as Qt Designer writes it: no
// sign but a leading minus, no spaces. std::errc::invalid_argument for any
// other text, empty text included.
std::errc parseInt32(std::string_view text, std::int32_t& value)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars() stops without an error at the first character it cannot use: "12px" gives 12
    // with end at the p. Left-over text is therefore refused here.
    if (error == std::errc() && end != text.data() + text.size())
        return std::errc::invalid_argument;
    return error;
}

std::string quoted(const std::string& text) { return '"' + text + '"'; }

// "OnClick(TObject*)" as its name and its parameter list.
bool splitSignature(const std::string& written, std::string& name, std::string& parameters)
{
    const auto open = written.find('(');
    // Position 0 would mean an empty name. back() is reached only once a parenthesis was found, so
    // written is not empty there.
    if (open == std::string::npos || open == 0 || written.back() != ')')
        return false;
    name = written.substr(0, open);
    // For "OnClick(TObject*)", 17 characters with open at 7, this takes 17 - 7 - 2 = 8 characters
    // from position 8: "TObject*".
    parameters = written.substr(open + 1, written.size() - open - 2);
    // Spaces are refused in the name only. "TObject *" gets through here and fails bind()'s
    // comparison of the parameters instead.
    return name.find_first_of("() ") == std::string::npos && parameters.find_first_of("()") == std::string::npos;
}

}

LayoutReader::LayoutReader(LayoutXml& xml, const std::string& layoutName, TObject& form,
    const PublishedClass& published, ComponentLayer& layer)
    : m_xml(xml)
    , m_layoutName(layoutName)
    , m_form(form)
    , m_published(published)
    , m_layer(layer)
{
}

void LayoutReader::read(LayoutXml& xml, const std::string& layoutName, TObject& form, const PublishedClass& published,
    ComponentLayer& layer)
{
    // A fresh reader for each layout, so the objects and bound events of one never mix with those
    // of another.
    LayoutReader(xml, layoutName, form, published, layer).readDocument();
}

void LayoutReader::readDocument()
{
    // The node must be fetched first: name() describes the element the XML reader stands on.
    if (nextStructuralNode() != LayoutXml::Node::StartElement || m_xml.name() != "ui")
        fail("it is not a form layout");
    refuseAttributesBut({ "version" });
    forEachChild([this](const std::string& element) {
        // The <class> element may be absent; readForm() makes the same check on the widget's own
        // class attribute.
        if (element == "class") {
            const std::string className = readText();
            if (className != m_published.name)
                fail("it is the layout of " + className + ", not of " + m_published.name);
        } else if (element == "widget") {
            readForm();
        } else if (element == "tabstops") {
            readTabStops();
        } else if (element == "connections") {
            readConnections();
        } else if (element == "customwidgets" || element == "resources") {
            // What Qt Designer needs to show the layout; nothing to build.
            skipElement();
        } else {
            fail("it has an unknown element <" + element + ">");
        }
    });
    if (nextStructuralNode() != LayoutXml::Node::EndOfDocument)
        fail("it goes on after its end");
    // An empty <ui/> gets this far without an error.
    if (!m_formRead)
        fail("it has no form");
    // Has to come last, since readComponent() fills the fields as the widgets go by.
    checkEveryFieldFilled();
}

// The outermost widget is the form itself; the ones inside are its components.
void LayoutReader::readForm()
{
    if (m_formRead)
        fail("it has a second form");
    m_formRead = true;
    // Kept beyond this method: bind() accepts only this name as the receiver of an event.
    m_formName = attribute("name");
    m_object = m_formName;
    refuseAttributesBut({ "class", "name" });
    // Attributes can be asked for only while the reader stands on the start tag, so they are all
    // taken before forEachChild() moves on.
    const std::string className = attribute("class");
    if (className != m_published.name)
        fail("it is the layout of " + className + ", not of " + m_published.name);
    m_layer.setName(m_form, m_formName);
    // Wrapped like a component, so that readProperty() and bind() treat the form and its
    // components alike.
    const Object form { &m_form, &m_layer.formClass(), m_published.name };
    // Entered before the children are read, so a component with the form's own name is refused as
    // a second object.
    m_objects.emplace(m_formName, form);

    std::set<std::string> stored;
    forEachChild([&](const std::string& element) {
        // readComponent() leaves its component's name here; without the reset, an error in a later
        // property of the form would name that component.
        m_object = m_formName;
        if (element == "property")
            readProperty(form, stored);
        else if (element == "widget")
            readComponent();
        else
            fail("it has an unknown element <" + element + ">");
    });
    m_object.clear();
}

void LayoutReader::readComponent()
{
    const std::string name = attribute("name");
    m_object = name;
    refuseAttributesBut({ "class", "name" });
    const std::string className = attribute("class");
    const ComponentClass* componentClass = m_layer.componentClass(className);
    // A class that is in the table but has no create function cannot be built from a layout and
    // counts as unknown.
    if (componentClass == nullptr || !componentClass->create)
        fail("it is of the unknown class " + className);
    // This check and the search for the field come before create(), so a component with a taken
    // name or no field is never made.
    if (m_objects.contains(name))
        fail("the layout has a second object of this name");
    const PublishedField* field = m_published.field(name);
    if (field == nullptr)
        fail(m_published.name + " has no published field " + name + " to hold it");

    TObject* component = componentClass->create(m_form);
    m_layer.setName(*component, name);
    // Whether the field's type fits is found by a cast of the real object, so the component must
    // exist first. Nothing here deletes it when the cast fails.
    if (!field->store(m_form, *component))
        fail(m_published.name + "'s field " + name + " cannot hold a " + className);
    const Object object { component, componentClass, className };
    m_objects.emplace(name, object);

    // Lives as long as this one component is being read, so two components may store the same
    // property.
    std::set<std::string> stored;
    forEachChild([&](const std::string& element) {
        if (element == "property")
            readProperty(object, stored);
        else if (element == "widget")
            fail("a " + className + " holds no other components");
        else
            fail("it has an unknown element <" + element + ">");
    });
}

void LayoutReader::readProperty(const Object& object, std::set<std::string>& stored)
{
    refuseAttributesBut({ "name", "stdset" });
    // Stays set while the value is read, so that errors from readValue() name the property as
    // well.
    m_property = attribute("name");
    // A missing stdset gives an empty string and is treated like "1": an ordinary property.
    const std::string standard = attribute("stdset", false);
    if (standard != "" && standard != "0" && standard != "1")
        fail("stdset is " + quoted(standard) + ", neither 0 nor 1");
    // Data and real properties share the one set, so a name cannot be stored once as each.
    if (!stored.insert(m_property).second)
        fail("it is stored twice");

    // Read before the name is judged, so a malformed value is reported ahead of an unknown
    // property.
    const StoredValue value = readValue();
    const ComponentProperty* property = object.componentClass->property(m_property);
    if (standard == "0") {
        // The layer has a say too: keepData() may return false for a name that this class's table
        // lacks, as OwnedControlLayer does for toolkit properties.
        if (property != nullptr || !m_layer.keepData(*object.object, m_property, value))
            fail("it is marked as data, yet it is a property of " + object.className);
    } else {
        if (property == nullptr)
            fail(object.className + " has no such property");
        // A property's type is the index of an alternative in StoredValue, and the same number
        // picks its name from kStoredValueTypeNames; the orders must agree.
        if (value.index() != property->type)
            fail("it takes a " + std::string(kStoredValueTypeNames[property->type]) + ", not a "
                + std::string(kStoredValueTypeNames[value.index()]));
        property->set(*object.object, value);
    }
    m_property.clear();
}

// The one element inside a <property>, and the property's end.
StoredValue LayoutReader::readValue()
{
    if (nextStructuralNode() != LayoutXml::Node::StartElement)
        fail("it has no value");
    // A copy, because the reader moves on while the value is read.
    const std::string type = m_xml.name();
    StoredValue value;
    if (type == "number") {
        refuseAttributesBut({});
        // The type assigned decides which alternative value holds, and readProperty() compares
        // exactly that with the property's type.
        value = readNumber("its value");
    } else if (type == "string") {
        refuseAttributesBut({});
        value = readText();
    } else if (type == "rect") {
        refuseAttributesBut({});
        value = readRect();
    } else if (type == "color") {
        refuseAttributesBut({ "alpha" });
        value = readColor();
    } else {
        fail("its value is of the unknown type <" + type + ">");
    }
    // The branch above has consumed the value's own end, so the next node must be the end of
    // <property>.
    if (nextStructuralNode() != LayoutXml::Node::EndElement)
        fail("it has more than one value");
    return value;
}

StoredRect LayoutReader::readRect()
{
    StoredRect rect;
    readNumberFields(
        "rect", { { "x", &rect.x }, { "y", &rect.y }, { "width", &rect.width }, { "height", &rect.height } });
    // Zero is allowed: an empty rectangle passes.
    if (rect.width < 0 || rect.height < 0)
        fail("its rect has a negative size");
    // The toolkits keep a rectangle by its last pixel, x + width - 1, in an
    // int: the sum must fit before anyone computes it.
    if (!edgeFits(rect.x, rect.width) || !edgeFits(rect.y, rect.height))
        fail("its rect reaches beyond the coordinates a window can have");
    return rect;
}

StoredColor LayoutReader::readColor()
{
    StoredColor color;
    // Fetched before readNumberFields() leaves the start tag of <color>, where the attribute is
    // found.
    const std::string alpha = attribute("alpha", false);
    readNumberFields("color", { { "red", &color.red }, { "green", &color.green }, { "blue", &color.blue } });
    for (const auto& [field, value] :
        { std::pair { "red", color.red }, std::pair { "green", color.green }, std::pair { "blue", color.blue } })
        if (value < 0 || value > kColorComponentMax)
            fail("its " + std::string(field) + " " + std::to_string(value) + " is not from 0 to 255");
    // An empty alpha counts as absent, and the color keeps the alpha it was created with.
    if (!alpha.empty()) {
        std::int32_t value = 0;
        if (parseInt32(alpha, value) != std::errc() || value < 0 || value > kColorComponentMax)
            fail("its alpha " + quoted(alpha) + " is not a whole number from 0 to 255");
        color.alpha = value;
    }
    return color;
}

// The whole numbers inside a <rect> or a <color>, an element each: every one
// of fields exactly once, and nothing else.
void LayoutReader::readNumberFields(
    const std::string& type, std::initializer_list<std::pair<const char*, std::int32_t*>> fields)
{
    // The elements may come in any order. seen also shows which are missing, which the targets'
    // values could not tell.
    std::set<std::string> seen;
    forEachChild([&](const std::string& field) {
        const auto found
            = std::find_if(fields.begin(), fields.end(), [&](const auto& entry) { return field == entry.first; });
        if (found == fields.end())
            fail("a " + type + " has no <" + field + ">");
        if (!seen.insert(field).second)
            fail("its <" + field + "> is stored twice");
        *found->second = readNumber(field);
    });
    for (const auto& [field, target] : fields)
        if (!seen.contains(field))
            fail("its " + type + " has no <" + std::string(field) + ">");
}

std::int32_t LayoutReader::readNumber(const std::string& field)
{
    const std::string text = readText();
    std::int32_t value = 0;
    const std::errc error = parseInt32(text, value);
    // "2147483648" is out of range, while "1.5", " 5" and empty text are not whole numbers; the
    // text is not trimmed.
    if (error == std::errc::result_out_of_range)
        fail(field + " " + quoted(text) + " is out of range");
    if (error != std::errc())
        fail(field + " " + quoted(text) + " is not a whole number");
    return value;
}

// The text inside the current element, up to and with its end.
std::string LayoutReader::readText()
{
    std::string text;
    for (;;) {
        switch (nextNode()) {
        case LayoutXml::Node::Text:
            // Appended, since one text may arrive in several runs. An element with no text gives
            // an empty string.
            text += m_xml.text();
            break;
        case LayoutXml::Node::EndElement:
            return text;
        case LayoutXml::Node::StartElement:
            // fail() does not return, so control never falls through into the next case.
            fail("<" + m_xml.name() + "> stands where text belongs");
        default:
            fail("it ends inside an element");
        }
    }
}

void LayoutReader::readTabStops()
{
    std::vector<TObject*> order;
    forEachChild([&](const std::string& element) {
        if (element != "tabstop")
            fail("its tab order has an unknown element <" + element + ">");
        const std::string name = readText();
        const auto found = m_objects.find(name);
        if (found == m_objects.end())
            fail("its tab order names " + name + ", which is not in the layout");
        const Object& object = found->second;
        // The form is in m_objects like its components, so the lookup alone would let it in.
        if (object.object == &m_form)
            fail("its tab order names the form " + name);
        if (std::find(order.begin(), order.end(), object.object) != order.end())
            fail("its tab order names " + name + " twice");
        order.push_back(object.object);
    });
    // Handed over in one piece after all names have passed, and also when the list is empty.
    m_layer.setTabOrder(order);
}

void LayoutReader::readConnections()
{
    forEachChild([this](const std::string& element) {
        if (element != "connection")
            fail("its connections have an unknown element <" + element + ">");
        readConnection();
    });
}

void LayoutReader::readConnection()
{
    // Collected first because the four parts may come in any order; binding waits until the
    // connection is complete.
    std::map<std::string, std::string> fields;
    forEachChild([&](const std::string& element) {
        if (element == "hints") {
            // Where Qt Designer draws the connection.
            skipElement();
            return;
        }
        if (element != "sender" && element != "signal" && element != "receiver" && element != "slot")
            fail("a connection has an unknown element <" + element + ">");
        if (fields.contains(element))
            fail("a connection has a second <" + element + ">");
        fields[element] = readText();
    });
    // Named by its sender where it has one.
    if (fields.contains("sender"))
        m_object = fields["sender"];
    // Must precede the call of bind(): operator[] would quietly insert an empty string for a
    // missing part.
    for (const char* field : { "sender", "signal", "receiver", "slot" })
        if (!fields.contains(field))
            fail("a connection has no <" + std::string(field) + ">");
    bind(fields["sender"], fields["signal"], fields["receiver"], fields["slot"]);
    // bind() sets both; cleared so that an error in the next connection is not blamed on this one.
    m_object.clear();
    m_property.clear();
}

void LayoutReader::bind(
    const std::string& senderName, const std::string& signal, const std::string& receiverName, const std::string& slot)
{
    std::string eventName, eventParameters, handlerName, handlerParameters;
    const bool eventWritten = splitSignature(signal, eventName, eventParameters);
    m_object = senderName;
    // Where the signal cannot be split, its raw text stands in for the event's name in the
    // message.
    m_property = eventWritten ? eventName : signal;
    const Object& sender = objectNamed(senderName);
    if (!eventWritten)
        fail("the event is not written as Name(parameters)");
    const ComponentEvent* event = sender.componentClass->event(eventName);
    if (event == nullptr)
        fail(sender.className + " has no such event");
    const std::string notifyParameters(kNotifyEventParameters);
    // Compared as text, character for character, as is the handler's list below.
    if (eventParameters != notifyParameters)
        fail("the event passes (" + notifyParameters + "), not (" + eventParameters + ")");
    // Handlers are looked up in the form's published class alone, so no other object can receive
    // an event.
    if (receiverName != m_formName)
        fail("its handler must be the form " + m_formName + "'s, not " + receiverName + "'s");
    if (!splitSignature(slot, handlerName, handlerParameters))
        fail("the handler " + quoted(slot) + " is not written as Name(parameters)");
    const PublishedHandler* handler = m_published.handler(handlerName);
    if (handler == nullptr)
        fail(m_published.name + " has no published handler " + handlerName);
    if (handlerParameters != notifyParameters)
        fail("the handler " + handlerName + " takes (" + notifyParameters + "), not (" + handlerParameters + ")");
    // Keyed by sender and event, so a second connection is refused even if it names the same
    // handler.
    if (!m_boundEvents.emplace(senderName, eventName).second)
        fail("the event is bound twice");
    // A handler made by Handler() keeps a plain pointer to the form, so the form must outlive any
    // call of the event.
    event->bind(*sender.object, handler->bind(m_form));
}

void LayoutReader::checkEveryFieldFilled()
{
    // Field() takes a field as filled when it is not null, so this check relies on the fields
    // being null before the reading.
    for (const PublishedField& field : m_published.fields)
        if (!field.isFilled(m_form))
            fail(m_published.name + "'s field " + field.name + " is not in the layout");
}

LayoutXml::Node LayoutReader::nextNode()
{
    const LayoutXml::Node node = m_xml.next();
    // Errors of the XML end here, so the switches over nodes elsewhere need no case for them.
    if (node == LayoutXml::Node::Error)
        fail("it is not well-formed XML: " + m_xml.error());
    return node;
}

// The next node that is not white space between elements.
LayoutXml::Node LayoutReader::nextStructuralNode()
{
    for (;;) {
        const LayoutXml::Node node = nextNode();
        if (node != LayoutXml::Node::Text)
            return node;
        // White space may come in several runs, each checked by itself before the loop goes on.
        if (!isWhiteSpace(m_xml.text()))
            fail("it has the text " + quoted(m_xml.text()) + " where only elements belong");
    }
}

template <typename Child>
void LayoutReader::forEachChild(Child child)
{
    for (;;) {
        switch (nextStructuralNode()) {
        case LayoutXml::Node::StartElement:
            // The name is a temporary that lasts until child returns, so child may use it after
            // the reader has moved on.
            child(m_xml.name());
            break;
        case LayoutXml::Node::EndElement:
            // Each child has consumed its own end, so this one belongs to the surrounding element.
            return;
        default:
            fail("it ends inside an element");
        }
    }
}

void LayoutReader::skipElement()
{
    // The start of the skipped element is already read. For <a><b/></a> the depth runs 1, 2, 1, 0.
    int depth = 1;
    while (depth > 0) {
        switch (nextNode()) {
        case LayoutXml::Node::StartElement:
            ++depth;
            break;
        case LayoutXml::Node::EndElement:
            --depth;
            break;
        case LayoutXml::Node::Text:
            break;
        default:
            fail("it ends inside an element");
        }
    }
}

std::string LayoutReader::attribute(const char* name, bool required)
{
    for (const auto& [attributeName, value] : m_xml.attributes())
        if (attributeName == name)
            return value;
    // Required means present, not filled: name="" passes.
    if (required)
        fail("<" + m_xml.name() + "> has no " + name);
    return {};
}

void LayoutReader::refuseAttributesBut(std::initializer_list<const char*> known)
{
    for (const auto& attribute : m_xml.attributes()) {
        const std::string& name = attribute.first;
        if (std::none_of(known.begin(), known.end(), [&](const char* knownName) { return name == knownName; }))
            fail("<" + m_xml.name() + "> has the unknown attribute " + name);
    }
}

const LayoutReader::Object& LayoutReader::objectNamed(const std::string& name)
{
    const auto found = m_objects.find(name);
    if (found == m_objects.end())
        fail("there is no object named " + name);
    // The reference stays valid while more objects are added, as a std::map does not move its
    // entries.
    return found->second;
}

void LayoutReader::fail(const std::string& what) const
{
    std::string where;
    // Gives, for example, "Stored layout TFORM1: Button1.OnClick: the event is bound twice". With
    // no object set, the property is left out too.
    if (!m_object.empty())
        where = m_object + (m_property.empty() ? "" : "." + m_property) + ": ";
    throw EReadError("Stored layout " + m_layoutName + ": " + where + what);
}
