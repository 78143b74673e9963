/*
 * Keeps a form's caption, client area and controls, and passes what the page must show on to the
 * form's element, addressed by its id.
 */
#include "TForm.h"

#include "FormContract.h"
#include "TButton.h"
#include "TControl.h"
#include "TPaintBox.h"

TForm::TForm() { Page::createForm(Id()); }

// The controls go first: they are the form's elements' children.
TForm::~TForm() { m_controls.clear(); }

void TForm::SetBounds(int left, int top, int clientWidth, int clientHeight)
{
    // The client area starts at 0, 0 wherever the form is; only the page's rectangle is offset.
    m_client = TRect { 0, 0, clientWidth, clientHeight };
    Page::setBounds(Id(), TRect { left, top, left + clientWidth, top + clientHeight });
}

void TForm::SetCaption(const std::string& caption)
{
    m_caption = caption;
    Page::setText(Id(), caption);
}

// Changes the record alone: unlike SetBounds(), it sends the page nothing.
void TForm::SetClientSize(int width, int height) { m_client = TRect { 0, 0, width, height }; }

void TForm::Adopt(std::unique_ptr<TControl> control) { m_controls.push_back(std::move(control)); }

void TForm::SetTabOrder(const std::vector<TButton*>& order)
{
    std::vector<int> ids;
    for (const TButton* button : order)
        ids.push_back(button->Id());
    Page::setTabOrder(Id(), ids);
}

void TForm::Show()
{
    // A control is adopted before its layout data is kept, so its texts are read only now.
    for (const auto& control : m_controls)
        if (auto* paintBox = dynamic_cast<TPaintBox*>(control.get()))
            Page::setAccessibleTexts(paintBox->Id(), paintBox->StoredText(kAccessibleNameData),
                paintBox->StoredText(kAccessibleDescriptionData));
    Page::show(Id());
}
