/*
 * Parses the layout whole with expat, then has the layout reader build the form from those nodes,
 * using this platform's control types.
 */
#include "FormReader.h"

#include "ExpatLayoutXml.h"
#include "LayoutReader.h"
#include "OwnedControlLayer.h"
#include "TButton.h"
#include "TComponent.h"
#include "TForm.h"
#include "TPaintBox.h"

void FormReader::read(
    TForm& form, const PublishedClass& published, std::string_view layout, const std::string& layoutName)
{
    ExpatLayoutXml xml(layout);
    OwnedControlLayer<TForm, TButton, TPaintBox, TComponent> layer;
    LayoutReader::read(xml, layoutName, form, published, layer);
}
