#pragma once

#include "Published.h"
#include "TButton.h"
#include "TForm.h"
#include "TPaintBox.h"

// A form with the fields and the handler of the reader tests' own layout of
// TForm1, over whichever form of the component layer the test is built for;
// the program's TForm1 stays out of these tests, free to grow apart.
class TFixtureForm : public TForm {
public:
    TButton* Button1 { nullptr };
    TPaintBox* PaintBox1 { nullptr };
    void Button1Click(TObject*) { }
};

// Form's fields and handler published under the layout's name, TForm1.
template <typename Form>
PublishedClass publishedAsTForm1()
{
    return { "TForm1", { Field("Button1", &Form::Button1), Field("PaintBox1", &Form::PaintBox1) },
        { Handler("Button1Click", &Form::Button1Click) } };
}
