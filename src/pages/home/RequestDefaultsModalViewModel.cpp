#include "pages/home/RequestDefaultsModalViewModel.h"

#include <optional>

namespace editor {
namespace {

// Only a value of the enumeration, or its number from QML, is a unit.
std::optional<SelectedDefaultMeasurementUnitEnum> UnitOf(const QVariant& parameter) {
    if (parameter.metaType() == QMetaType::fromType<SelectedDefaultMeasurementUnitEnum>())
        return parameter.value<SelectedDefaultMeasurementUnitEnum>();
    if (parameter.typeId() != QMetaType::Int)
        return std::nullopt;
    switch (parameter.toInt()) {
    case static_cast<int>(SelectedDefaultMeasurementUnitEnum::Metric): return SelectedDefaultMeasurementUnitEnum::Metric;
    case static_cast<int>(SelectedDefaultMeasurementUnitEnum::Imperial): return SelectedDefaultMeasurementUnitEnum::Imperial;
    default: return std::nullopt;
    }
}

} // namespace

RequestDefaultsModalViewModel::RequestDefaultsModalViewModel(shell::INavigationService& navigation,
                                                             shell::ClickHandler& clickHandler,
                                                             const QString& uiCultureName, QObject* parent)
    : shell::BindableBaseEx(navigation, clickHandler, parent),
      m_okButtonCommand(new shell::Command([this](const QVariant&) { RequestClose(Result()); }, {}, this)) {
    SetInitialDefaults(uiCultureName);
}

void RequestDefaultsModalViewModel::SetInitialDefaults(const QString& uiCultureName) {
    // "en_US" reads as the tag "en-us"; the C locale has no territory.
    const QString tag = uiCultureName.toLower().replace(QLatin1Char('_'), QLatin1Char('-'));
    SelectMeasurementUnit(tag.endsWith(QLatin1String("-us")) ? SelectedDefaultMeasurementUnitEnum::Imperial
                                                              : SelectedDefaultMeasurementUnitEnum::Metric);
}

shell::Command* RequestDefaultsModalViewModel::SelectedMeasurementUnitCommand() {
    return new shell::Command(
        [this](const QVariant& parameter) {
            if (const std::optional<SelectedDefaultMeasurementUnitEnum> unit = UnitOf(parameter))
                SelectMeasurementUnit(*unit);
        },
        [](const QVariant& parameter) { return UnitOf(parameter).has_value(); }, this);
}

void RequestDefaultsModalViewModel::SelectMeasurementUnit(SelectedDefaultMeasurementUnitEnum unit) {
    SetProperty(m_isUnitMetricSelected, unit == SelectedDefaultMeasurementUnitEnum::Metric,
                &RequestDefaultsModalViewModel::IsUnitMetricSelectedChanged);
    SetProperty(m_isUnitImperialSelected, unit == SelectedDefaultMeasurementUnitEnum::Imperial,
                &RequestDefaultsModalViewModel::IsUnitImperialSelectedChanged);
}

shell::NavigationParameters RequestDefaultsModalViewModel::Result() const {
    shell::NavigationParameters parameters;
    parameters.Add(QString::fromLatin1(DefaultDefinedKey), true);
    parameters.Add(QString::fromLatin1(UnitsKey),
                   m_isUnitImperialSelected ? QStringLiteral("inch") : QStringLiteral("mm"));
    return parameters;
}

} // namespace editor
