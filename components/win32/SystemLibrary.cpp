#include "SystemLibrary.h"

#include <string>

namespace {

using SetDefaultDllDirectoriesFunction = BOOL(WINAPI*)(DWORD);

// Windows 7 has SetDefaultDllDirectories, and the LOAD_LIBRARY_SEARCH_ flags,
// only with its loader update of 2011: looked up, so that the program still
// starts without it.
SetDefaultDllDirectoriesFunction setDefaultDllDirectories()
{
    static const auto function = reinterpret_cast<SetDefaultDllDirectoriesFunction>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "SetDefaultDllDirectories")));
    return function;
}

// Without the update, a bare name would be looked for in the program's
// folder first: the DLL is named by its full path in the system folder.
HMODULE loadFromSystemFolder(const wchar_t* library)
{
    if (setDefaultDllDirectories() != nullptr)
        return LoadLibraryExW(library, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    std::wstring path(MAX_PATH, L'\0');
    const UINT length = GetSystemDirectoryW(path.data(), static_cast<UINT>(path.size()));
    if (length == 0 || length >= path.size())
        return nullptr;
    path.resize(length);
    path += L'\\';
    path += library;
    return LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

}

namespace SystemLibrary {

void restrictSearchToSystemFolder()
{
    if (const auto restrict = setDefaultDllDirectories())
        restrict(LOAD_LIBRARY_SEARCH_SYSTEM32);
}

FARPROC function(const wchar_t* library, const char* name)
{
    const HMODULE module = loadFromSystemFolder(library);
    return module == nullptr ? nullptr : GetProcAddress(module, name);
}

}
