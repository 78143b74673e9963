#include "FormReader.h"

#include "ExpatLayoutXml.h"
#include "LayoutReader.h"
#include "TForm.h"
#include "WebComponentLayer.h"

void FormReader::read(
    TForm& form, const PublishedClass& published, std::string_view layout, const std::string& layoutName)
{
    ExpatLayoutXml xml(layout);
    WebComponentLayer layer;
    LayoutReader::read(xml, layoutName, form, published, layer);
}
