#pragma once

#include "LayoutXml.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A stored layout's XML read by expat, compiled into the program: a worker
// has no XML reader of the browser's. Expat reports the document as it parses
// it, so the whole document is parsed at once and its nodes kept, up to the
// first error; next() then walks them. It refuses a document type
// declaration.
class ExpatLayoutXml final : public LayoutXml {
public:
    explicit ExpatLayoutXml(std::string_view document);

    Node next() override;
    std::string name() const override;
    std::vector<std::pair<std::string, std::string>> attributes() const override;
    std::string text() const override;
    std::string error() const override;

private:
    struct Parsed {
        Node node;
        // The element's name, or the text.
        std::string value;
        std::vector<std::pair<std::string, std::string>> attributes;
    };
    class Parser;

    std::vector<Parsed> m_nodes;
    std::size_t m_next { 0 };
    std::string m_error;
};
