#include "controls/converters/Converters.h"

#include "controls/converters/BoolConverters.h"
#include "controls/converters/IconConverters.h"
#include "controls/converters/ImageNameToImageSourceConverter.h"
#include "controls/converters/NumberConverters.h"
#include "controls/converters/SelectionConverters.h"
#include "controls/converters/VariantKinds.h"
#include "document/CraftingEnumerations.h"
#include "shell/ui/UiEnumerations.h"

#include <QJSValue>

#include <cmath>
#include <limits>

namespace controls {
namespace {

using namespace shell::ui;

template <class E>
QVariant Enum(int value) {
    return QVariant::fromValue(static_cast<E>(value));
}

// JavaScript arrays and objects come as script values; rules see their lists and maps.
QVariant FromScript(const QVariant& value) {
    if (const auto script = VariantKinds::As<QJSValue>(value)) return script->toVariant();
    return value;
}

// QML has one kind of number: any number reaches a rule on doubles as a double.
QVariant AsDouble(const QVariant& value) {
    return VariantKinds::IsNumber(value) ? QVariant(value.toDouble()) : value;
}

// ...and a whole number in range reaches a rule on integers as an integer.
QVariant AsInt(const QVariant& value) {
    if (value.metaType().id() != QMetaType::Double) return value;
    const double d = value.toDouble();
    const bool whole = std::trunc(d) == d && d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max();
    return whole ? QVariant(int(d)) : value;
}

} // namespace

QVariant Converters::isNot(const QVariant& value) const { return IsNotConverter().Convert(value); }

bool Converters::isNullOrEmpty(const QVariant& value) const { return IsNullOrEmptyConverter().Convert(FromScript(value)); }

bool Converters::isNotNullOrEmpty(const QVariant& value) const {
    return IsNotNullOrEmptyConverter().Convert(FromScript(value));
}

QVariant Converters::doubleToMetric(const QVariant& value) const {
    return DoubleToMetricConverter().Convert(AsDouble(value));
}

QVariant Converters::doubleToImperial(const QVariant& value) const {
    return DoubleToImperialConverter().Convert(AsDouble(value));
}

QString Converters::craftingElementToIcon(int elementType) const {
    return CraftingElementToIconConverter().Convert(Enum<document::CraftingElementType>(elementType));
}

QString Converters::craftingElementToActionIcon(int pathSubType) const {
    return CraftingElementToActionIconConverter().Convert(Enum<document::CraftingPathType>(pathSubType));
}

QUrl Converters::imageNameToImageSource(const QVariant& name) const {
    return ImageNameToImageSourceConverter().Convert({}, name);
}

bool Converters::intToBool(const QVariant& value, const QVariant& parameter) const {
    return IntToBoolConverter().Convert(AsInt(value), AsInt(parameter));
}

bool Converters::equals(const QVariant& value, const QVariant& parameter) const {
    return EqualsConverter().Convert(value, parameter);
}

bool Converters::craftingSelectionToBool(int value, int parameter) const {
    return CraftingSelectionToBoolConverter().Convert(Enum<CraftingSelectionEnum>(value),
                                                      Enum<CraftingSelectionEnum>(parameter));
}

bool Converters::multiplySelectionToBool(int value, int parameter) const {
    return MultiplySelectionToBoolConverter().Convert(Enum<MultiplySelectionEnum>(value),
                                                      Enum<MultiplySelectionEnum>(parameter));
}

bool Converters::multiplyNoneSelectionToBool(int value) const {
    return MultiplyNoneSelectionToBoolConverter().Convert(Enum<MultiplySelectionEnum>(value));
}

bool Converters::selectedInsertImage(int value, int parameter) const {
    return SelectedInsertImageConverter().Convert(Enum<SelectedInsertImageEnum>(value),
                                                  Enum<SelectedInsertImageEnum>(parameter));
}

bool Converters::selectedInsertImageWizardPage(int value, int parameter) const {
    return SelectedInsertImageWizardPageConverter().Convert(Enum<InsertImageWizardPageStep>(value),
                                                            Enum<InsertImageWizardPageStep>(parameter));
}

bool Converters::insertImageFileTypeToVisibility(int value, int parameter) const {
    return InsertImageFileTypeToVisibilityConverter().Convert(Enum<InsertImageFileType>(value),
                                                              Enum<InsertImageFileType>(parameter));
}

bool Converters::craftingPathTypeToBool(const QVariant& item, int pathType) const {
    return CraftingPathTypeToBoolConverter().Convert(item, Enum<document::CraftingPathType>(pathType));
}

QVariant Converters::percentageToDoubleBack(const QVariant& value) const {
    return PercentageToDoubleConverter().ConvertBack(value);
}

QUrl Converters::imageSourceFromPngResourceName(const QString& name) const {
    return ImageNameToImageSourceConverter::ImageSourceFromPngResourceName(name);
}

QUrl Converters::imageSourceFromSvgResourceName(const QString& name) const {
    return ImageNameToImageSourceConverter::ImageSourceFromSvgResourceName(name);
}

} // namespace controls
