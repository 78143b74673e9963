#include "FormReader.h"

#include "LayoutReader.h"
#include "TForm.h"
#include "Win32ComponentLayer.h"
#include "XmlLiteLayoutXml.h"

void FormReader::read(
    TForm& form, const PublishedClass& published, std::string_view layout, const std::string& layoutName)
{
    XmlLiteLayoutXml xml(layout, layoutName);
    Win32ComponentLayer layer;
    LayoutReader::read(xml, layoutName, form, published, layer);
}
