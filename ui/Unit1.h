#pragma once

#include "TButton.h"
#include "TForm.h"
#include "TPaintBox.h"

// The main window: a button that draws the Mandelbrot set into the paint box.
// Its layout is the stored layout TFORM1 (Unit1.ui), which also binds the
// button's OnClick to Button1Click.
class TForm1 : public TForm {
    Q_OBJECT
    Q_PROPERTY(TButton* Button1 MEMBER Button1)
    Q_PROPERTY(TPaintBox* PaintBox1 MEMBER PaintBox1)

public:
    using TForm::TForm;

    TButton* Button1 { nullptr };
    TPaintBox* PaintBox1 { nullptr };

public slots:
    void Button1Click(QObject* Sender);
};

extern TForm1* Form1;
