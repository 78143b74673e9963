#include "SystemLibrary.h"

namespace SystemLibrary {

void restrictSearchToSystemFolder()
{
    // Windows 7 has it only with its updates: looked up, so that the program
    // still starts without them.
    using SetDefaultDllDirectoriesFunction = BOOL(WINAPI*)(DWORD);
    const auto restrict = reinterpret_cast<SetDefaultDllDirectoriesFunction>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "SetDefaultDllDirectories")));
    if (restrict != nullptr)
        restrict(LOAD_LIBRARY_SEARCH_SYSTEM32);
}

FARPROC function(const wchar_t* library, const char* name)
{
    const HMODULE module = LoadLibraryExW(library, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    return module == nullptr ? nullptr : GetProcAddress(module, name);
}

}
