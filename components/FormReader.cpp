/*
 * Walks the layout's XML once, front to back, and builds the form as it goes. readForm hands the
 * top-level sections to their own methods, and readWidget calls itself for nested widgets. They
 * share one stream reader, so each method called on an element must start on its start tag and
 * leave on its end tag, or the caller's loop stops early or reads the wrong element. Tab stops and
 * connections look components up by object name, so the widgets must come before them in the
 * layout.
 */
#include "FormReader.h"

#include "Exceptions.h"
#include "TButton.h"
#include "TForm.h"
#include "TPaintBox.h"

#include <QIODevice>
#include <QMetaProperty>
#include <QRect>
#include <QXmlStreamReader>

FormReader::FormReader(TForm& form, QXmlStreamReader& xml, const QString& layoutName)
    : m_form(form)
    , m_xml(xml)
    , m_layoutName(layoutName)
{
}

// The device must already be open for reading.
void FormReader::read(TForm& form, QIODevice& layout, const QString& layoutName)
{
    QXmlStreamReader xml(&layout);
    FormReader(form, xml, layoutName).readForm();
}

void FormReader::readForm()
{
    if (!m_xml.readNextStartElement() || m_xml.name() != QLatin1String("ui"))
        fail(QStringLiteral("it is not a form layout"));
    while (m_xml.readNextStartElement()) {
        if (m_xml.name() == QLatin1String("widget"))
            readWidget(nullptr);
        else if (m_xml.name() == QLatin1String("tabstops"))
            readTabStops();
        else if (m_xml.name() == QLatin1String("connections"))
            readConnections();
        else
            m_xml.skipCurrentElement();
    }
    // Malformed XML makes readNextStartElement return false, which ends the loops just as a normal
    // end tag does; this check turns it into an error.
    if (m_xml.hasError())
        fail(m_xml.errorString());
}

// The outermost widget is the form itself; the ones inside are its components.
void FormReader::readWidget(QWidget* parent)
{
    const QString className = m_xml.attributes().value(QLatin1String("class")).toString();
    const QString name = m_xml.attributes().value(QLatin1String("name")).toString();
    QWidget* widget = &m_form;
    if (parent == nullptr) {
        if (className != QLatin1String(m_form.metaObject()->className()))
            fail(QStringLiteral("it is the layout of %1, not of %2").arg(className, QLatin1String(m_form.metaObject()->className())));
    } else {
        widget = createComponent(className, parent);
    }
    // The name must be set before publish, which uses it to find the form's field.
    widget->setObjectName(name);
    if (parent != nullptr)
        publish(*widget);
    // A child's recursive call ends on the child's own end tag, so this loop goes on with the next
    // sibling. Other elements are skipped whole, along with any widgets inside them.
    while (m_xml.readNextStartElement()) {
        if (m_xml.name() == QLatin1String("property"))
            readProperty(*widget);
        else if (m_xml.name() == QLatin1String("widget"))
            readWidget(widget);
        else
            m_xml.skipCurrentElement();
    }
}

void FormReader::readProperty(QWidget& widget)
{
    const QString name = m_xml.attributes().value(QLatin1String("name")).toString();
    if (!m_xml.readNextStartElement())
        fail(QStringLiteral("property %1 has no value").arg(name));
    const QString type = m_xml.name().toString();
    QVariant value;
    if (type == QLatin1String("rect")) {
        QRect rect;
        while (m_xml.readNextStartElement()) {
            // readElementText stops on the end tag, which has the same name as the start tag, so
            // name() still tells which number was read.
            const int number = m_xml.readElementText().toInt();
            // Moving keeps the size and resizing keeps the corner, so the order of the four does
            // not matter: x 10 and width 75 give left 10 and right 84 either way.
            if (m_xml.name() == QLatin1String("x"))
                rect.moveLeft(number);
            else if (m_xml.name() == QLatin1String("y"))
                rect.moveTop(number);
            else if (m_xml.name() == QLatin1String("width"))
                rect.setWidth(number);
            else if (m_xml.name() == QLatin1String("height"))
                rect.setHeight(number);
        }
        value = rect;
    } else if (type == QLatin1String("string")) {
        value = m_xml.readElementText();
    } else if (type == QLatin1String("number")) {
        value = m_xml.readElementText().toInt();
    } else {
        fail(QStringLiteral("property %1 has a value of unknown type %2").arg(name, type));
    }
    // The reader stands on the value's end tag. This goes on to the property's end tag, which
    // readWidget's loop would otherwise take for the end of the widget.
    m_xml.skipCurrentElement();

    const QByteArray property = name.toLatin1();
    if (name == QLatin1String("geometry") && widget.isWindow()) {
        // A window's stored position is its frame's; its size is the client area's.
        const QRect rect = value.toRect();
        widget.move(rect.topLeft());
        widget.resize(rect.size());
    } else if (widget.metaObject()->indexOfProperty(property.constData()) >= 0) {
        // Only a declared property can be checked: setProperty returns false for an undeclared one
        // even though it stores the value.
        if (!widget.setProperty(property.constData(), value))
            fail(QStringLiteral("%1 cannot take the stored %2").arg(widget.objectName(), name));
    } else {
        // Kept as data on the component, as the layout stored it.
        widget.setProperty(property.constData(), value);
    }
}

void FormReader::readTabStops()
{
    QWidget* previous = nullptr;
    while (m_xml.readNextStartElement()) {
        auto* widget = qobject_cast<QWidget*>(objectNamed(m_xml.readElementText()));
        if (widget == nullptr)
            fail(QStringLiteral("its tab order names an unknown component"));
        // Links neighbours: stops A, B, C give the pairs A-B and B-C, and a single stop sets
        // nothing.
        if (previous != nullptr)
            QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
}

void FormReader::readConnections()
{
    while (m_xml.readNextStartElement()) {
        if (m_xml.name() == QLatin1String("connection"))
            readConnection();
        else
            m_xml.skipCurrentElement();
    }
}

void FormReader::readConnection()
{
    QString senderName, signal, receiverName, slot;
    while (m_xml.readNextStartElement()) {
        const QString field = m_xml.name().toString();
        const QString text = m_xml.readElementText();
        if (field == QLatin1String("sender"))
            senderName = text;
        else if (field == QLatin1String("signal"))
            signal = text;
        else if (field == QLatin1String("receiver"))
            receiverName = text;
        else if (field == QLatin1String("slot"))
            slot = text;
    }
    QObject* sender = objectNamed(senderName);
    QObject* receiver = objectNamed(receiverName);
    if (sender == nullptr || receiver == nullptr)
        fail(QStringLiteral("an event binding names an unknown component"));
    // Normalizing removes differences in spacing, so OnClick( QObject * ) still finds
    // OnClick(QObject*).
    const int signalIndex = sender->metaObject()->indexOfSignal(QMetaObject::normalizedSignature(signal.toLatin1().constData()).constData());
    if (signalIndex < 0)
        fail(QStringLiteral("%1 has no event %2").arg(senderName, signal));
    const int slotIndex = receiver->metaObject()->indexOfSlot(QMetaObject::normalizedSignature(slot.toLatin1().constData()).constData());
    if (slotIndex < 0)
        fail(QStringLiteral("%1 has no handler %2").arg(QLatin1String(receiver->metaObject()->className()), slot));
    if (!QMetaObject::connect(sender, signalIndex, receiver, slotIndex))
        fail(QStringLiteral("%1 cannot handle %2").arg(slot, signal));
}

// The parent owns the new widget, so it is freed with the form even if a later step throws. A
// further component class needs its own branch here.
QWidget* FormReader::createComponent(const QString& className, QWidget* parent) const
{
    if (className == QLatin1String("TButton"))
        return new TButton(parent);
    if (className == QLatin1String("TPaintBox"))
        return new TPaintBox(parent);
    fail(QStringLiteral("it names the unknown class %1").arg(className));
}

// Stores the component in the form's field of the same name.
void FormReader::publish(QWidget& component)
{
    const QByteArray name = component.objectName().toLatin1();
    const int index = m_form.metaObject()->indexOfProperty(name.constData());
    // The field is a Qt property of the form, and a read-only one is refused like a missing one.
    if (index < 0 || !m_form.metaObject()->property(index).write(&m_form, QVariant::fromValue(&component)))
        fail(QStringLiteral("%1 has no field %2 for it").arg(QLatin1String(m_form.metaObject()->className()), component.objectName()));
}

QObject* FormReader::objectNamed(const QString& name) const
{
    // findChild searches only below the form, so the form's own name is tested first. The result
    // is null when nothing matches.
    if (name == m_form.objectName())
        return &m_form;
    return m_form.findChild<QObject*>(name);
}

void FormReader::fail(const QString& what) const
{
    throw EReadError(QStringLiteral("Stored layout %1 cannot be read: %2").arg(m_layoutName, what).toStdString());
}
