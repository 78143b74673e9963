#include "Unit1.h"

#include "Mandelbrot.h"
#include "PaintBoxCanvas.h"

TForm1* Form1 = nullptr;

void TForm1::Button1Click(QObject* /* Sender */)
{
    PaintBoxCanvas canvas(*PaintBox1->Canvas());
    DrawMandelbrot(canvas);
}
