/*
 * Reads a stored layout into a Win32 form: the shared LayoutReader takes the XML from one adapter
 * and sets components through another, both local to the call.
 */
#include "FormReader.h"

#include "LayoutReader.h"
#include "OwnedControlLayer.h"
#include "TButton.h"
#include "TComponent.h"
#include "TForm.h"
#include "TPaintBox.h"
#include "XmlLiteLayoutXml.h"

void FormReader::read(
    TForm& form, const PublishedClass& published, std::string_view layout, const std::string& layoutName)
{
    XmlLiteLayoutXml xml(layout, layoutName);
    OwnedControlLayer<TForm, TButton, TPaintBox, TComponent> layer;
    LayoutReader::read(xml, layoutName, form, published, layer);
}
