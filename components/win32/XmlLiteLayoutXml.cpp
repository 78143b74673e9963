/*
 * Reads a layout document node by node with the system's XmlLite reader. The constructor opens the
 * document and throws EReadError if it cannot; after that next() advances, and name(),
 * attributes() and text() describe the node it stopped at. Errors met while reading are not
 * thrown: next() returns Node::Error and error() has the message with its position.
 */
#include "XmlLiteLayoutXml.h"

#include "Exceptions.h"
#include "SystemLibrary.h"
#include "WideString.h"

#include <shlwapi.h>

#include <cstdio>

namespace {

using CreateXmlReaderFunction = HRESULT(WINAPI*)(REFIID, void**, IMalloc*);

// The toolchain has xmllite.h but no import library; the DLL is part of the
// system.
CreateXmlReaderFunction createXmlReader()
{
    // Looked up on the first call; a failed lookup is remembered too, as null.
    static const auto function = SystemLibrary::function<CreateXmlReaderFunction>(L"xmllite.dll", "CreateXmlReader");
    return function;
}

std::string text(LPCWSTR characters, UINT length) { return toUtf8(std::wstring_view(characters, length)); }

}

XmlLiteLayoutXml::XmlLiteLayoutXml(std::string_view document, const std::string& documentName)
{
    const auto create = createXmlReader();
    if (create == nullptr)
        throw EReadError("Layout " + documentName + ": the system has no XML reader (xmllite.dll)");
    m_stream = SHCreateMemStream(reinterpret_cast<const BYTE*>(document.data()), static_cast<UINT>(document.size()));
    if (m_stream == nullptr || FAILED(create(__uuidof(IXmlReader), reinterpret_cast<void**>(&m_reader), nullptr)))
        throw EReadError("Layout " + documentName + ": cannot start the XML reader");
    // With DTDs prohibited, entities that a document declares for itself are not expanded.
    m_reader->SetProperty(XmlReaderProperty_DtdProcessing, DtdProcessing_Prohibit);
    m_reader->SetInput(m_stream);
}

XmlLiteLayoutXml::~XmlLiteLayoutXml()
{
    if (m_reader != nullptr)
        m_reader->Release();
    if (m_stream != nullptr)
        m_stream->Release();
}

// Returns Node::Error so that next() can record the message and leave in one statement. The
// position is where the reader stands now.
LayoutXml::Node XmlLiteLayoutXml::fail(const std::string& what)
{
    UINT line = 0;
    UINT column = 0;
    m_reader->GetLineNumber(&line);
    m_reader->GetLinePosition(&column);
    m_error = what + " at line " + std::to_string(line) + ", column " + std::to_string(column);
    return Node::Error;
}

LayoutXml::Node XmlLiteLayoutXml::next()
{
    // XmlLite reports no end for an element like <a/>, so one is supplied here; m_name still holds
    // its name.
    if (m_endOfEmptyElement) {
        m_endOfEmptyElement = false;
        return Node::EndElement;
    }
    for (;;) {
        XmlNodeType type = XmlNodeType_None;
        const HRESULT result = m_reader->Read(&type);
        // S_FALSE is a success code, which FAILED() would let through as if a node had been read.
        if (result == S_FALSE)
            return Node::EndOfDocument;
        if (FAILED(result)) {
            char code[16];
            // E_FAIL, for example, prints as 0x80004005: ten characters and the terminator, within
            // the 16.
            std::snprintf(code, sizeof code, "0x%08lx", static_cast<unsigned long>(result));
            return fail(std::string("not well-formed XML (XmlLite error ") + code + ")");
        }
        LPCWSTR characters = nullptr;
        UINT length = 0;
        switch (type) {
        case XmlNodeType_Element:
            m_reader->GetQualifiedName(&characters, &length);
            // Copied because the reader's pointer is good only until it moves. The :: is needed,
            // since a plain text would find the member function.
            m_name = ::text(characters, length);
            // Asked while the reader is on the element, before attributes() moves it.
            m_endOfEmptyElement = m_reader->IsEmptyElement();
            return Node::StartElement;
        case XmlNodeType_EndElement:
            m_reader->GetQualifiedName(&characters, &length);
            m_name = ::text(characters, length);
            return Node::EndElement;
        // Indentation between elements also arrives as Node::Text, and text next to a CDATA
        // section comes as separate nodes, so a caller must expect blank and split text.
        case XmlNodeType_Text:
        case XmlNodeType_CDATA:
        case XmlNodeType_Whitespace:
            // Wine's XmlLite reports empty text, again and again, at the end
            // of a document cut short; no real node is empty.
            m_reader->GetValue(&characters, &length);
            if (length == 0)
                return fail("the document ends inside an element");
            return Node::Text;
        case XmlNodeType_DocumentType:
            return fail("a document type declaration");
        case XmlNodeType_None:
            return fail("the document ends inside an element");
        default:
            // The XML declaration, comments, processing instructions.
            break;
        }
    }
}

std::string XmlLiteLayoutXml::name() const { return m_name; }

std::vector<std::pair<std::string, std::string>> XmlLiteLayoutXml::attributes() const
{
    std::vector<std::pair<std::string, std::string>> attributes;
    // S_FALSE means the element has no attributes; it and a failure both give an empty list.
    if (m_reader->MoveToFirstAttribute() != S_OK)
        return attributes;
    do {
        LPCWSTR name = nullptr;
        UINT nameLength = 0;
        LPCWSTR value = nullptr;
        UINT valueLength = 0;
        m_reader->GetQualifiedName(&name, &nameLength);
        m_reader->GetValue(&value, &valueLength);
        attributes.emplace_back(::text(name, nameLength), ::text(value, valueLength));
    } while (m_reader->MoveToNextAttribute() == S_OK);
    // Puts the reader back on the element, so that walking the attributes leaves its position as
    // it was.
    m_reader->MoveToElement();
    return attributes;
}

std::string XmlLiteLayoutXml::text() const
{
    LPCWSTR characters = nullptr;
    UINT length = 0;
    // Reads the node the reader is on, so it has to be called before the next next().
    m_reader->GetValue(&characters, &length);
    return ::text(characters, length);
}

std::string XmlLiteLayoutXml::error() const { return m_error; }
