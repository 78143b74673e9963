#include <windows.h>

// Loads a DLL by its bare name, the way that searches the program's own
// folder first: where a planted DLL of that name is found, if anywhere.
//   load_by_name NAME.dll
int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    return LoadLibraryA(argv[1]) != nullptr ? 0 : 1;
}
