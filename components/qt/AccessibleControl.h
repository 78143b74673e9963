#pragma once

#include <QAccessibleWidget>

// How a screen reader sees the form and the paint box: the form as a frame,
// the paint box as an image. The name and the description of each are the
// AccessibleName and AccessibleDescription its stored layout keeps for it,
// where it keeps them, else Qt's.
class AccessibleControl final : public QAccessibleWidget {
public:
    AccessibleControl(QWidget* widget, QAccessible::Role role);

    QString text(QAccessible::Text kind) const override;

    // For QAccessible::installFactory: the form's and the paint box's, and
    // nothing for every other class.
    static QAccessibleInterface* Create(const QString& className, QObject* object);
};
