#pragma once

#include <QString>

class QIODevice;
class QObject;
class QWidget;
class QXmlStreamReader;
class TForm;

// Builds a form from its stored layout, a Qt Designer file. It creates each
// component the layout names, gives it its stored properties, stores it in
// the form's published field of the same name, sets the tab order, and binds
// each stored event to the form's handler of the stored name.
class FormReader {
public:
    // Throws EReadError on anything the layout names that does not exist.
    static void read(TForm& form, QIODevice& layout, const QString& layoutName);

private:
    FormReader(TForm& form, QXmlStreamReader& xml, const QString& layoutName);

    void readForm();
    void readWidget(QWidget* parent);
    void readProperty(QWidget& widget);
    void readTabStops();
    void readConnections();
    void readConnection();
    QWidget* createComponent(const QString& className, QWidget* parent) const;
    void publish(QWidget& component);
    QObject* objectNamed(const QString& name) const;
    [[noreturn]] void fail(const QString& what) const;

    TForm& m_form;
    QXmlStreamReader& m_xml;
    QString m_layoutName;
};
