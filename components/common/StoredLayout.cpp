/*
 * Holds the switch and the naming rule that LoadStoredLayout() works by.
 */
#include "StoredLayout.h"

#include <cctype>

bool RequireDerivedFormResource = false;

std::string StoredLayoutName(const std::string& className)
{
    std::string name = className;
    // toupper() is undefined for negative values, hence the unsigned char.
    for (char& character : name)
        character = static_cast<char>(std::toupper(static_cast<unsigned char>(character)));
    return name;
}
