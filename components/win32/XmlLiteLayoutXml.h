#pragma once

#include "LayoutXml.h"

#include <windows.h>

#include <xmllite.h>

#include <string>
#include <string_view>

// A stored layout's XML read by XmlLite, the XML reader every Windows since
// Vista has (and Wine too). It refuses a document type declaration.
class XmlLiteLayoutXml final : public LayoutXml {
public:
    XmlLiteLayoutXml(std::string_view document, const std::string& documentName);
    ~XmlLiteLayoutXml() override;
    XmlLiteLayoutXml(const XmlLiteLayoutXml&) = delete;
    XmlLiteLayoutXml& operator=(const XmlLiteLayoutXml&) = delete;

    Node next() override;
    std::string name() const override;
    std::vector<std::pair<std::string, std::string>> attributes() const override;
    std::string text() const override;
    std::string error() const override;

private:
    Node fail(const std::string& what);

    IStream* m_stream { nullptr };
    IXmlReader* m_reader { nullptr };
    // An empty element is reported as a start and then an end.
    bool m_endOfEmptyElement { false };
    std::string m_name;
    std::string m_error;
};
