#include "controls/converters/BoolConverters.h"

#include "controls/converters/VariantKinds.h"

#include <QAbstractItemModel>
#include <QAssociativeIterable>
#include <QSequentialIterable>

namespace controls {

QVariant IsNotConverter::Convert(const QVariant& value) const {
    if (const auto b = VariantKinds::As<bool>(value)) return !*b;
    return value;
}

bool IsNotNullOrEmptyConverter::Convert(const QVariant& value) const {
    if (VariantKinds::IsAbsent(value)) return false;
    if (const auto text = VariantKinds::As<QString>(value)) return !text->isEmpty();
    if (const auto bytes = VariantKinds::As<QByteArray>(value)) return !bytes->isEmpty();
    // View models hand lists to pages as item models.
    if (const auto* model = qobject_cast<const QAbstractItemModel*>(value.value<QObject*>()))
        return model->rowCount() > 0;
    if (value.canView<QSequentialIterable>()) return value.value<QSequentialIterable>().size() > 0;
    if (value.canView<QAssociativeIterable>()) return value.value<QAssociativeIterable>().size() > 0;
    return true;
}

} // namespace controls
