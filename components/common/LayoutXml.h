#pragma once

#include <string>
#include <utility>
#include <vector>

// A stored layout's XML, walked one node at a time by the layout reader. Each
// form of the component layer puts its platform's XML reader behind it
// (QXmlStreamReader, XmlLite); the reader itself parses nothing.
//
// next() moves to the next element start, element end or run of text and
// skips the XML declaration, comments and processing instructions. An empty
// element (<resources/>) gives a start and then an end. Text is reported as
// it stands, white space included; consecutive runs (text, CDATA, white
// space) may come as several Text nodes. Every string is UTF-8.
class LayoutXml {
public:
    enum class Node {
        StartElement,
        EndElement,
        Text,
        EndOfDocument,
        // Not well-formed: error() tells what and where.
        Error,
    };

    virtual ~LayoutXml() = default;

    virtual Node next() = 0;
    // The element's name, at StartElement and EndElement.
    virtual std::string name() const = 0;
    // The element's attributes as name and value, at StartElement.
    virtual std::vector<std::pair<std::string, std::string>> attributes() const = 0;
    // The text, at Text.
    virtual std::string text() const = 0;
    // What is wrong and where (line and column), at Error.
    virtual std::string error() const = 0;
};
