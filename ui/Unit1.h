#pragma once

#include "Published.h"
#include "TButton.h"
#include "TForm.h"
#include "TPaintBox.h"

// The main window: a button that draws the Mandelbrot set into the paint box.
// Its layout is the stored layout TFORM1 (Unit1.ui), which also binds the
// button's OnClick to Button1Click.
class TForm1 : public TForm {
public:
    using TForm::TForm;

    TButton* Button1 { nullptr };
    TPaintBox* PaintBox1 { nullptr };
    void Button1Click(TObject* Sender);
};

// The fields and the handler the stored layout fills and binds by name.
template <>
const PublishedClass* Published<TForm1>();

extern TForm1* Form1;
