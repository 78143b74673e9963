/*
 * Builds Form1 from its stored layout and runs it until closed.
 */
#include "TApplication.h"
#include "Unit1.h"

int main(int argc, char* argv[])
{
    RequireDerivedFormResource = true;
    Application->Initialize(argc, argv);
    Application->CreateForm(Form1);
    Application->Run();
    return 0;
}
