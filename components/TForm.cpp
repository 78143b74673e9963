/*
 * Makes the form a top-level window, even with a parent.
 */
#include "TForm.h"

TForm::TForm(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
}
