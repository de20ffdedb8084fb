#pragma once
// The display word of an element type, for the strip's cells. QML has no
// value converters: the strip creates one and calls `convert`.
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace editor {

class CraftingElementToNameConverter : public QObject {
    Q_OBJECT
    QML_ELEMENT
public:
    using QObject::QObject;
    // An integer `CraftingElementType`; anything else is "Unknown".
    Q_INVOKABLE static QString convert(const QVariant& value);
};

} // namespace editor
