/*
 * Joins Qt's XML reader and component layer to the layout reader, for the length of one read.
 */
#include "FormReader.h"

#include "LayoutReader.h"
#include "QtComponentLayer.h"
#include "QtLayoutXml.h"
#include "TForm.h"

void FormReader::read(TForm& form, const PublishedClass& published, QIODevice& layout, const QString& layoutName)
{
    QtLayoutXml xml(layout);
    QtComponentLayer layer;
    LayoutReader::read(xml, layoutName.toStdString(), form, published, layer);
}
