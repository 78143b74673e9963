/*
 * Connects the form's button to the renderer, and publishes the members that the stored layout
 * looks up by name.
 */
#include "Unit1.h"

#include "Mandelbrot.h"
#include "PaintBoxCanvas.h"

TForm1* Form1 = nullptr;

template <>
const PublishedClass* Published<TForm1>()
{
    static const PublishedClass published {
        "TForm1",
        { Field("Button1", &TForm1::Button1), Field("PaintBox1", &TForm1::PaintBox1) },
        { Handler("Button1Click", &TForm1::Button1Click) },
    };
    return &published;
}

void TForm1::Button1Click(TObject* /* Sender */)
{
    // Its destructor flushes the finished drawing when the handler returns.
    PaintBoxCanvas canvas(*PaintBox1->Canvas());
    DrawMandelbrot(canvas);
}
