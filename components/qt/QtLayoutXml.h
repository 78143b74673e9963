#pragma once

#include "LayoutXml.h"

#include <QXmlStreamReader>

class QIODevice;

// A stored layout's XML read by Qt's stream reader.
class QtLayoutXml final : public LayoutXml {
public:
    explicit QtLayoutXml(QIODevice& device);

    Node next() override;
    std::string name() const override;
    std::vector<std::pair<std::string, std::string>> attributes() const override;
    std::string text() const override;
    std::string error() const override;

private:
    QXmlStreamReader m_xml;
};
