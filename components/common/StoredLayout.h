#pragma once

#include "Exceptions.h"
#include "Published.h"

#include <string>

// When true, a form class derived from TForm can only be created from a
// stored layout of its own.
extern bool RequireDerivedFormResource;

// The name of a form class's stored layout: the class's name in capitals.
std::string StoredLayoutName(const std::string& className);

// Builds a form from the stored layout named after its class. The platform
// says where its layouts are kept and how it reads one: find(name) gives the
// layout, or an empty handle where there is none, and read(published, layout,
// name) builds the form from it. A class that publishes nothing goes by
// unpublishedName. Throws EResNotFound where a derived class has no layout and
// RequireDerivedFormResource is set.
template <typename Find, typename Read>
void LoadStoredLayout(
    const PublishedClass* published, const std::string& unpublishedName, bool derivedClass, Find find, Read read)
{
    const PublishedClass unpublished { unpublishedName, {}, {} };
    if (published == nullptr)
        published = &unpublished;
    const std::string layoutName = StoredLayoutName(published->name);
    if (auto layout = find(layoutName)) {
        read(*published, *layout, layoutName);
        return;
    }
    if (RequireDerivedFormResource && derivedClass)
        throw EResNotFound("Resource " + layoutName + " not found: the form class " + published->name
            + " has no stored layout of its own");
}
