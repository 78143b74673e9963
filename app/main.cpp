#include "TApplication.h"
#include "Unit1.h"

int main()
{
    RequireDerivedFormResource = true;
    Application->Initialize();
    Application->CreateForm(Form1);
    Application->Run();
    return 0;
}
