#pragma once

#include "ComponentLayer.h"
#include "LayoutXml.h"
#include "Published.h"

#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <utility>

// Builds a form from its stored layout, a Qt Designer file: creates each
// component it names, gives it its stored properties, stores it in the form's
// published field of the same name, sets the tab order, and binds each stored
// event to the form's published handler of the stored name.
//
// A layout is data, and the reader trusts none of it: an unknown element,
// class, field, property, event or handler, a value of the wrong type, a
// malformed number, rectangle or colour, an event or handler written with
// parameters other than the event's, and XML that is not well formed each
// throw EReadError, naming the layout, the object and the property and what
// is wrong with it. Only a property marked as data (stdset="0", as Qt
// Designer marks its own) may have a name no table knows; it is kept on the
// object as it stands.
//
// A form of the component layer calls read() with its platform's XML reader
// behind LayoutXml and its component classes behind ComponentLayer;
// components/qt/FormReader.cpp is all the glue the Qt form needs.
class LayoutReader {
public:
    static void read(LayoutXml& xml, const std::string& layoutName, TObject& form, const PublishedClass& published,
        ComponentLayer& layer);

private:
    struct Object {
        TObject* object { nullptr };
        const ComponentClass* componentClass { nullptr };
        std::string className;
    };

    LayoutReader(LayoutXml& xml, const std::string& layoutName, TObject& form, const PublishedClass& published,
        ComponentLayer& layer);

    void readDocument();
    void readForm();
    void readComponent();
    void readProperty(const Object& object, std::set<std::string>& stored);
    StoredValue readValue();
    StoredRect readRect();
    StoredColor readColor();
    void readNumberFields(const std::string& type, std::initializer_list<std::pair<const char*, std::int32_t*>> fields);
    std::int32_t readNumber(const std::string& field);
    std::string readText();
    void readTabStops();
    void readConnections();
    void readConnection();
    void bind(const std::string& senderName, const std::string& signal, const std::string& receiverName,
        const std::string& slot);
    void checkEveryFieldFilled();

    LayoutXml::Node nextNode();
    LayoutXml::Node nextStructuralNode();
    // Walks the elements inside the current one; each call of child must read
    // its element to the end.
    template <typename Child>
    void forEachChild(Child child);
    void skipElement();
    std::string attribute(const char* name, bool required = true);
    void refuseAttributesBut(std::initializer_list<const char*> known);
    const Object& objectNamed(const std::string& name);
    [[noreturn]] void fail(const std::string& what) const;

    LayoutXml& m_xml;
    std::string m_layoutName;
    TObject& m_form;
    const PublishedClass& m_published;
    ComponentLayer& m_layer;
    std::map<std::string, Object, std::less<>> m_objects;
    std::string m_formName;
    bool m_formRead { false };
    std::set<std::pair<std::string, std::string>> m_boundEvents;
    // Where the reader is, for the message of an error.
    std::string m_object;
    std::string m_property;
};
