#include "QtComponentLayer.h"

#include "TButton.h"
#include "TForm.h"
#include "TPaintBox.h"

#include <QColor>
#include <QRect>
#include <QVariant>

namespace {

QRect toRect(const StoredRect& rect)
{
    return QRect(rect.x, rect.y, rect.width, rect.height);
}

QString toString(const std::string& text)
{
    return QString::fromStdString(text);
}

QVariant toVariant(const StoredValue& value)
{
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

QObject& qObject(TObject& object)
{
    return dynamic_cast<QObject&>(object);
}

template <typename Control>
ComponentProperty Geometry()
{
    return Property<Control, StoredRect>("geometry", [](Control& control, const StoredRect& rect) { control.setGeometry(toRect(rect)); });
}

const ComponentClass kForm {
    "TForm",
    {},
    {
        // A window's stored position is its frame's; its size is the client area's.
        Property<TForm, StoredRect>("geometry",
            [](TForm& form, const StoredRect& rect) {
                form.move(rect.x, rect.y);
                form.resize(rect.width, rect.height);
            }),
        Property<TForm, std::string>("windowTitle", [](TForm& form, const std::string& title) { form.setWindowTitle(toString(title)); }),
    },
    {},
};

const ComponentClass kButton {
    "TButton",
    [](TObject& form) -> TObject* { return new TButton(&dynamic_cast<TForm&>(form)); },
    {
        Geometry<TButton>(),
        Property<TButton, std::string>("text", [](TButton& button, const std::string& text) { button.setText(toString(text)); }),
    },
    {
        Event<TButton, TObject*>("OnClick", [](TButton& button, TNotifyEvent handler) { button.OnClick = std::move(handler); }),
    },
};

const ComponentClass kPaintBox {
    "TPaintBox",
    [](TObject& form) -> TObject* { return new TPaintBox(&dynamic_cast<TForm&>(form)); },
    { Geometry<TPaintBox>() },
    {},
};

}

QtComponentLayer::QtComponentLayer()
    : ComponentLayer(kForm, { kButton, kPaintBox })
{
}

void QtComponentLayer::setName(TObject& object, const std::string& name)
{
    qObject(object).setObjectName(toString(name));
}

bool QtComponentLayer::keepData(TObject& object, const std::string& name, const StoredValue& value)
{
    QObject& target = qObject(object);
    if (target.metaObject()->indexOfProperty(name.c_str()) >= 0)
        return false;
    // A dynamic property: not a setter of the widget's.
    target.setProperty(name.c_str(), toVariant(value));
    return true;
}

void QtComponentLayer::setTabOrder(const std::vector<TObject*>& components)
{
    for (std::size_t n = 1; n < components.size(); ++n)
        QWidget::setTabOrder(&dynamic_cast<QWidget&>(*components[n - 1]), &dynamic_cast<QWidget&>(*components[n]));
}
