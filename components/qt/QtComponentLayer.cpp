/*
 * Turns what a stored layout says into Qt calls: QtWidgets creates the widgets and sets their
 * bounds and captions, and the component table built on it goes to the base class. The overrides
 * take plain TObject references and cast them to the Qt side of the same object.
 */
#include "QtComponentLayer.h"

#include "ComponentTable.h"
#include "TButton.h"
#include "TForm.h"
#include "TPaintBox.h"

#include <QColor>
#include <QRect>
#include <QVariant>

namespace {

QRect toRect(const StoredRect& rect) { return QRect(rect.x, rect.y, rect.width, rect.height); }

QString toString(const std::string& text) { return QString::fromStdString(text); }

QVariant toVariant(const StoredValue& value)
{
    // The last branch takes whatever remains as a colour, so a new kind of value without those
    // four members fails to compile here.
    return std::visit(
        [](const auto& stored) -> QVariant {
            using Value = std::decay_t<decltype(stored)>;
            if constexpr (std::is_same_v<Value, std::int32_t>)
                return stored;
            else if constexpr (std::is_same_v<Value, std::string>)
                return toString(stored);
            else if constexpr (std::is_same_v<Value, StoredRect>)
                return toRect(stored);
            else
                return QColor(stored.red, stored.green, stored.blue, stored.alpha);
        },
        value);
}

// TObject and QObject are separate bases of one object, so only a dynamic cast crosses between
// them; it throws std::bad_cast if the object is no QObject.
QObject& qObject(TObject& object) { return dynamic_cast<QObject&>(object); }

// The Qt form's classes, and how a stored value reaches them.
struct QtWidgets {
    using Form = TForm;
    using Button = TButton;
    using PaintBox = TPaintBox;

    static void SetFormBounds(TForm& form, const StoredRect& rect)
    {
        // For a window, move() places the frame's corner, while setGeometry() would place the area
        // inside the frame.
        form.move(rect.x, rect.y);
        form.resize(rect.width, rect.height);
    }
    template <typename Control>
    static void SetBounds(Control& control, const StoredRect& rect)
    {
        control.setGeometry(toRect(rect));
    }
    static void SetCaption(TForm& form, const std::string& caption) { form.setWindowTitle(toString(caption)); }
    static void SetCaption(TButton& button, const std::string& caption) { button.setText(toString(caption)); }
    template <typename Control>
    static TObject* Create(TObject& form)
    {
        // The form owns it, as its QObject parent.
        return new Control(&dynamic_cast<TForm&>(form));
    }
};

using QtComponentTable = ComponentTable<QtWidgets>;

}

QtComponentLayer::QtComponentLayer()
    : ComponentLayer(QtComponentTable::formClass(), QtComponentTable::componentClasses())
{
}

void QtComponentLayer::setName(TObject& object, const std::string& name)
{
    qObject(object).setObjectName(toString(name));
}

bool QtComponentLayer::keepData(TObject& object, const std::string& name, const StoredValue& value)
{
    QObject& target = qObject(object);
    // A property the class declares is refused with false, and nothing is set.
    if (target.metaObject()->indexOfProperty(name.c_str()) >= 0)
        return false;
    // A dynamic property: not a setter of the widget's.
    target.setProperty(name.c_str(), toVariant(value));
    return true;
}

void QtComponentLayer::setTabOrder(const std::vector<TObject*>& components)
{
    // Chains neighbours: A, B, C gives A to B, then B to C. Fewer than two components leave the
    // order alone.
    for (std::size_t n = 1; n < components.size(); ++n)
        QWidget::setTabOrder(&dynamic_cast<QWidget&>(*components[n - 1]), &dynamic_cast<QWidget&>(*components[n]));
}
