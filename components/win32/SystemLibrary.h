#pragma once

#include <windows.h>

// The program's own folder and the current folder are anybody's to leave a
// DLL in (a Downloads folder): a system DLL the program loads by name comes
// from the system folder alone.
namespace SystemLibrary {

// From here on, every DLL loaded by name, by the program or by the system's
// own DLLs on its behalf, comes from the system folder.
void restrictSearchToSystemFolder();

// A function of a DLL in the system folder, or null if there is none.
FARPROC function(const wchar_t* library, const char* name);

template <typename Function>
Function function(const wchar_t* library, const char* name)
{
    return reinterpret_cast<Function>(reinterpret_cast<void*>(function(library, name)));
}

}
