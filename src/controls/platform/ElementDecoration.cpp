#include "ElementDecoration.h"

#include <QtQml/qqml.h>

namespace controls {

ElementBorderAttached* ElementBorder::qmlAttachedProperties(QObject* target) {
    return new ElementBorderAttached(target);
}

void ElementPaddingAttached::setPadding(const QList<qreal>& padding) {
    QList<qreal> sides;
    switch (padding.size()) {
    case 1:
        sides = {padding[0], padding[0], padding[0], padding[0]};
        break;
    case 2:
        sides = {padding[0], padding[1], padding[0], padding[1]};
        break;
    case 4:
        sides = padding;
        break;
    default:
        qWarning("ElementPadding.padding takes 1, 2 or 4 values, not %lld", static_cast<long long>(padding.size()));
        return;
    }
    if (sides == m_padding)
        return;
    m_padding = sides;
    emit paddingChanged();
}

ElementPaddingAttached* ElementPadding::qmlAttachedProperties(QObject* target) {
    return new ElementPaddingAttached(target);
}

QList<qreal> ElementPadding::GetPadding(QObject* target) {
    auto* attached = qobject_cast<ElementPaddingAttached*>(qmlAttachedPropertiesObject<ElementPadding>(target, false));
    return attached ? attached->padding() : QList<qreal>{0, 0, 0, 0};
}

void ElementPadding::SetPadding(QObject* target, const QList<qreal>& padding) {
    if (auto* attached = qobject_cast<ElementPaddingAttached*>(qmlAttachedPropertiesObject<ElementPadding>(target, true)))
        attached->setPadding(padding);
}

} // namespace controls
