/*
 * Adapts Qt's pull parser to the layout reader's node interface. Each next() moves the one stream
 * reader on, and the other methods describe the node it stopped at, so their answers must be taken
 * before the next call.
 */
#include "QtLayoutXml.h"

#include <QIODevice>

QtLayoutXml::QtLayoutXml(QIODevice& device)
    : m_xml(&device)
{
}

LayoutXml::Node QtLayoutXml::next()
{
    // The break in the default case leaves only the switch, so a skipped token goes round again;
    // the other cases return.
    for (;;) {
        switch (m_xml.readNext()) {
        case QXmlStreamReader::StartElement:
            return Node::StartElement;
        case QXmlStreamReader::EndElement:
            return Node::EndElement;
        case QXmlStreamReader::Characters:
            return Node::Text;
        case QXmlStreamReader::EndDocument:
            return Node::EndOfDocument;
        case QXmlStreamReader::Invalid:
            return Node::Error;
        case QXmlStreamReader::DTD:
            // A layout declares nothing; XmlLite refuses one by default too.
            m_xml.raiseError(QStringLiteral("a document type declaration"));
            // The raised error stays in the reader, where error() finds its text and position.
            return Node::Error;
        case QXmlStreamReader::EntityReference:
            // An entity the reader could not resolve: none is declared.
            m_xml.raiseError(QStringLiteral("undeclared entity &%1;").arg(m_xml.name()));
            return Node::Error;
        default:
            // The XML declaration, comments, processing instructions.
            break;
        }
    }
}

// The local name: for a:b this gives b, whereas attributes() keeps the prefix.
std::string QtLayoutXml::name() const { return m_xml.name().toString().toStdString(); }

std::vector<std::pair<std::string, std::string>> QtLayoutXml::attributes() const
{
    std::vector<std::pair<std::string, std::string>> attributes;
    for (const QXmlStreamAttribute& attribute : m_xml.attributes())
        attributes.emplace_back(
            attribute.qualifiedName().toString().toStdString(), attribute.value().toString().toStdString());
    return attributes;
}

std::string QtLayoutXml::text() const { return m_xml.text().toString().toStdString(); }

std::string QtLayoutXml::error() const
{
    return QStringLiteral("%1 at line %2, column %3")
        .arg(m_xml.errorString())
        .arg(m_xml.lineNumber())
        .arg(m_xml.columnNumber())
        .toStdString();
}
