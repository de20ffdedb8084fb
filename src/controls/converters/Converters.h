#pragma once
// The converters for QML bindings, one method per converter, named by the
// application's converter keys ("IsNot" is isNot) or, for converters without
// a key, by the converter. QML hands enumeration values over as integers, so
// the enumeration methods take integers; JavaScript numbers reach the number
// rules as doubles (doubleToMetric) or, when whole, as integers (intToBool).
//   visible: Converters.isNotNullOrEmpty(vm.Items)
//   text: Converters.craftingElementToIcon(item.ElementType)
//   source: Converters.imageNameToImageSource("lspLogoLight.svg")
#include <QObject>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace controls {

class Converters : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit Converters(QObject* parent = nullptr) : QObject(parent) {}

    // Keyed converters.
    Q_INVOKABLE QVariant isNot(const QVariant& value) const;
    Q_INVOKABLE bool isNullOrEmpty(const QVariant& value) const;
    Q_INVOKABLE bool isNotNullOrEmpty(const QVariant& value) const;
    Q_INVOKABLE QVariant doubleToMetric(const QVariant& value) const;
    Q_INVOKABLE QVariant doubleToImperial(const QVariant& value) const;
    Q_INVOKABLE bool invertBool(bool value) const { return !value; }
    Q_INVOKABLE QString craftingElementToIcon(int elementType) const;
    Q_INVOKABLE QString craftingElementToActionIcon(int pathSubType) const;
    Q_INVOKABLE QUrl imageNameToImageSource(const QVariant& name) const;

    // Converters without a key.
    Q_INVOKABLE bool intToBool(const QVariant& value, const QVariant& parameter) const;
    Q_INVOKABLE bool equals(const QVariant& value, const QVariant& parameter) const;
    Q_INVOKABLE bool craftingSelectionToBool(int value, int parameter) const;
    Q_INVOKABLE bool multiplySelectionToBool(int value, int parameter) const;
    Q_INVOKABLE bool multiplyNoneSelectionToBool(int value) const;
    Q_INVOKABLE bool selectedInsertImage(int value, int parameter) const;
    Q_INVOKABLE bool selectedInsertImageWizardPage(int value, int parameter) const;
    Q_INVOKABLE bool insertImageFileTypeToVisibility(int value, int parameter) const;
    Q_INVOKABLE bool craftingPathTypeToBool(const QVariant& item, int pathType) const;
    Q_INVOKABLE QVariant percentageToDouble(const QVariant& value) const { return value; }
    Q_INVOKABLE QVariant percentageToDoubleBack(const QVariant& value) const;

    // Helpers of the image converter for pages that show bitmaps.
    Q_INVOKABLE QUrl imageSourceFromPngResourceName(const QString& name) const;
    Q_INVOKABLE QUrl imageSourceFromSvgResourceName(const QString& name) const;
};

} // namespace controls
