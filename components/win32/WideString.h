#pragma once

#include <string>
#include <string_view>

// Win32 speaks UTF-16; the layout and the exceptions speak UTF-8.
std::wstring toWide(std::string_view utf8);
std::string toUtf8(std::wstring_view wide);
