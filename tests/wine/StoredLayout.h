#pragma once

#include <windows.h>

#include <string>

// The form's stored layout as the program holds it: the RCDATA resource
// TFORM1 linked into the test, or nothing if it is missing.
inline std::string storedLayout()
{
    const HMODULE module = GetModuleHandleW(nullptr);
    const HRSRC resource = FindResourceW(module, L"TFORM1", MAKEINTRESOURCEW(10)); // RT_RCDATA
    if (resource == nullptr)
        return {};
    const auto* bytes = static_cast<const char*>(LockResource(LoadResource(module, resource)));
    return std::string(bytes, SizeofResource(module, resource));
}
