#pragma once

#include <QString>

class QIODevice;
class TForm;
struct PublishedClass;

// Builds a form from its stored layout with the strict layout reader, the
// layout's XML read by Qt and its components those of the Qt form of the
// component layer.
class FormReader {
public:
    // Throws EReadError on anything in the layout that the form, its
    // published fields and handlers or its components do not have.
    static void read(TForm& form, const PublishedClass& published, QIODevice& layout, const QString& layoutName);
};
