#include "controls/converters/VariantKinds.h"

namespace controls::VariantKinds {

std::optional<double> AsFloatingPoint(const QVariant& value) {
    switch (value.metaType().id()) {
    case QMetaType::Double: return value.toDouble();
    case QMetaType::Float: return double(value.value<float>());
    default: return std::nullopt;
    }
}

bool IsNumber(const QVariant& value) {
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Double:
    case QMetaType::Float: return true;
    default: return false;
    }
}

bool IsAbsent(const QVariant& value) { return !value.isValid() || value.isNull(); }

} // namespace controls::VariantKinds
