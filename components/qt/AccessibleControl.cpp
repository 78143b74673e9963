#include "AccessibleControl.h"

#include "FormContract.h"
#include "TForm.h"
#include "TPaintBox.h"

#include <QVariant>

namespace {

// The data of the stored layout that holds that text, or none.
const char* storedDataName(QAccessible::Text kind)
{
    switch (kind) {
    case QAccessible::Name:
        return kAccessibleNameData;
    case QAccessible::Description:
        return kAccessibleDescriptionData;
    default:
        return nullptr;
    }
}

}

AccessibleControl::AccessibleControl(QWidget* widget, QAccessible::Role role)
    : QAccessibleWidget(widget, role)
{
}

QString AccessibleControl::text(QAccessible::Text kind) const
{
    if (const char* data = storedDataName(kind)) {
        QString stored = widget()->property(data).toString();
        if (!stored.isEmpty())
            return stored;
    }
    return QAccessibleWidget::text(kind);
}

// Qt asks with each class name from the object's own up to QObject, and takes
// the first answer.
QAccessibleInterface* AccessibleControl::Create(const QString& className, QObject* object)
{
    if (className == QLatin1String(TForm::staticMetaObject.className()))
        return new AccessibleControl(qobject_cast<TForm*>(object), QAccessible::Window);
    if (className == QLatin1String(TPaintBox::staticMetaObject.className()))
        return new AccessibleControl(qobject_cast<TPaintBox*>(object), QAccessible::Graphic);
    return nullptr;
}
