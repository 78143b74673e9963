#pragma once

#include <string>
#include <string_view>

class TForm;
struct PublishedClass;

// Builds a form from its stored layout with the strict layout reader, the
// layout's XML read by expat and its components those of the web form of the
// component layer.
class FormReader {
public:
    // Throws EReadError on anything in the layout that the form, its
    // published fields and handlers or its components do not have.
    static void read(
        TForm& form, const PublishedClass& published, std::string_view layout, const std::string& layoutName);
};
