/*
 * Turns an XML document into a flat list of nodes at construction and then hands them out one at a
 * time. A Parser that lives only for the constructor call registers with expat; its element and
 * text callbacks append to the list, and a failure closes it with an Error node. name(),
 * attributes() and text() read the node next() last stepped past, so next() has to come first.
 */
#include "ExpatLayoutXml.h"

#include <expat.h>

#include <memory>

class ExpatLayoutXml::Parser {
public:
    explicit Parser(ExpatLayoutXml& xml)
        : m_xml(xml)
    {
        XML_SetUserData(m_parser.get(), this);
        XML_SetElementHandler(m_parser.get(), startElement, endElement);
        XML_SetCharacterDataHandler(m_parser.get(), characters);
        XML_SetStartDoctypeDeclHandler(m_parser.get(), doctype);
    }

    void parse(std::string_view document)
    {
        if (XML_Parse(m_parser.get(), document.data(), static_cast<int>(document.size()), XML_TRUE) == XML_STATUS_OK)
            return;
        // A parse stopped by doctype() would be reported by expat merely as aborted, so the
        // recorded refusal takes precedence over expat's own message.
        std::string what = m_refusal.empty() ? XML_ErrorString(XML_GetErrorCode(m_parser.get())) : m_refusal;
        // Expat counts lines from 1 but columns from 0, hence the one added to the column alone.
        m_xml.m_error = what + " at line " + std::to_string(XML_GetCurrentLineNumber(m_parser.get())) + ", column "
            + std::to_string(XML_GetCurrentColumnNumber(m_parser.get()) + 1);
        m_xml.m_nodes.push_back({ Node::Error, {}, {} });
    }

private:
    static Parser& of(void* userData) { return *static_cast<Parser*>(userData); }

    static void startElement(void* userData, const XML_Char* name, const XML_Char** attributes)
    {
        Parsed element { Node::StartElement, name, {} };
        // Expat passes names and values alternately, ended by a null: a, 1, b, 2, null gives the
        // pairs (a, 1) and (b, 2).
        for (const XML_Char** attribute = attributes; *attribute != nullptr; attribute += 2)
            element.attributes.emplace_back(attribute[0], attribute[1]);
        of(userData).m_xml.m_nodes.push_back(std::move(element));
    }
    static void endElement(void* userData, const XML_Char* name)
    {
        of(userData).m_xml.m_nodes.push_back({ Node::EndElement, name, {} });
    }
    // The text is not null-terminated, and expat may report one run of text in several calls, each
    // of which becomes a Text node of its own.
    static void characters(void* userData, const XML_Char* text, int length)
    {
        of(userData).m_xml.m_nodes.push_back({ Node::Text, std::string(text, static_cast<std::size_t>(length)), {} });
    }
    static void doctype(void* userData, const XML_Char*, const XML_Char*, const XML_Char*, int)
    {
        Parser& parser = of(userData);
        parser.m_refusal = "a document type declaration";
        XML_StopParser(parser.m_parser.get(), XML_FALSE);
    }

    struct Free {
        void operator()(XML_Parser parser) const { XML_ParserFree(parser); }
    };
    ExpatLayoutXml& m_xml;
    std::unique_ptr<XML_ParserStruct, Free> m_parser { XML_ParserCreate("UTF-8") };
    std::string m_refusal;
};

ExpatLayoutXml::ExpatLayoutXml(std::string_view document) { Parser(*this).parse(document); }

LayoutXml::Node ExpatLayoutXml::next()
{
    if (m_next == m_nodes.size())
        return Node::EndOfDocument;
    const Node node = m_nodes[m_next].node;
    // The error stays where it is.
    if (node != Node::Error)
        ++m_next;
    return node;
}

std::string ExpatLayoutXml::name() const { return m_nodes[m_next - 1].value; }

std::vector<std::pair<std::string, std::string>> ExpatLayoutXml::attributes() const
{
    return m_nodes[m_next - 1].attributes;
}

std::string ExpatLayoutXml::text() const { return m_nodes[m_next - 1].value; }

std::string ExpatLayoutXml::error() const { return m_error; }
