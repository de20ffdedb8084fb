#include "pages/editor/CraftingAddBorderViewModel.h"

#include "core/IPreferences.h"
#include "pages/editor/PopupNavigation.h"
#include "editor/viewmodel/ColorText.h"
#include "shell/II18n.h"
#include "shell/preferences/PreferencesExtensions.h"
#include "shell/viewmodels/ClickHandler.h"
#include "shell/viewmodels/FireAndForget.h"

namespace editor {
namespace {

const QString kMargin = QStringLiteral("AddBorderMarginInMm");
const QString kRoundCorner = QStringLiteral("IsRoundCornerSelected");
const QString kExcludeHoles = QStringLiteral("ExcludeHolesSwitch");
const QString kMaterialColor = QStringLiteral("MaterialColor");

} // namespace

CraftingAddBorderViewModel::CraftingAddBorderViewModel(shell::INavigationService& navigation,
                                                       shell::ClickHandler& clickHandler,
                                                       std::shared_ptr<core::IPreferences> preferences,
                                                       std::shared_ptr<shell::II18n> i18n, QObject* parent)
    : shell::BindableBaseEx(navigation, clickHandler, parent), m_preferences(std::move(preferences)),
      m_clicks(clickHandler),
      m_roundOrSharp(new shell::Command([this](const QVariant&) { RoundOrSharpCommand(); }, {}, this)),
      m_toggleExcludeHoles(new shell::Command([this](const QVariant&) { ToggleExcludeHoles(); }, {}, this)),
      m_toggleKeepGrouped(new shell::Command([this](const QVariant&) { ToggleKeepGrouped(); }, {}, this)) {
    // Read in this order and written straight back by the setters.
    SetExcludeHolesSwitch(m_preferences->Get(kExcludeHoles, false));
    SetAddBorderMarginInMm(m_preferences->Get(kMargin, 2.5));
    SetIsRoundCornerSelected(m_preferences->Get(kRoundCorner, true));
    SetMaterialColor(ColorText::Parse(m_preferences->Get(kMaterialColor, "#ffffff"), QColor(255, 255, 255)));
    // Longer words in other languages need the rows closer together.
    if (i18n && i18n->GetTwoCharLanguageCode() != QLatin1String("en"))
        SetProperty(m_rowSpacingGrid, 24, &CraftingAddBorderViewModel::RowSpacingGridChanged);
}

void CraftingAddBorderViewModel::SetAddBorderMarginInMm(double value) {
    SetProperty(m_addBorderMarginInMm, value, &CraftingAddBorderViewModel::AddBorderMarginInMmChanged);
    m_preferences->Set(kMargin, value);
}

void CraftingAddBorderViewModel::SetIsRoundCornerSelected(bool value) {
    SetProperty(m_isRoundCornerSelected, value, &CraftingAddBorderViewModel::IsRoundCornerSelectedChanged);
    m_preferences->Set(kRoundCorner, value);
}

void CraftingAddBorderViewModel::SetExcludeHolesSwitch(bool value) {
    SetProperty(m_excludeHolesSwitch, value, &CraftingAddBorderViewModel::ExcludeHolesSwitchChanged);
    m_preferences->Set(kExcludeHoles, value);
}

void CraftingAddBorderViewModel::SetMaterialColor(const QColor& value) {
    SetProperty(m_materialColor, value, &CraftingAddBorderViewModel::MaterialColorChanged);
    m_preferences->Set(kMaterialColor, ColorText::ToArgbText(value));
}

void CraftingAddBorderViewModel::SetIsAddborderGroupedToggled(bool value) {
    SetProperty(m_isAddborderGroupedToggled, value, &CraftingAddBorderViewModel::IsAddborderGroupedToggledChanged);
}

shell::MeasurementUnitsEnum CraftingAddBorderViewModel::MeasurementUnits() const {
    return shell::PreferencesExtensions::GetMeasurementUnits(*m_preferences);
}

CraftingBorderSettings CraftingAddBorderViewModel::Settings() const {
    CraftingBorderSettings settings;
    settings.MaterialColor = m_materialColor;
    settings.AddBorderMarginInMm = m_addBorderMarginInMm;
    settings.ExcludeHolesSwitch = m_excludeHolesSwitch;
    settings.IsAddborderGroupedToggled = m_isAddborderGroupedToggled;
    settings.IsRoundCornerSelected = m_isRoundCornerSelected;
    return settings;
}

void CraftingAddBorderViewModel::CreateBorder(const QVariant&) {
    PopupNavigation::AnswerUnlessRepeated(m_clicks, [this] { return CreateBorderAsync(); });
}

void CraftingAddBorderViewModel::CloseAddBorder() { shell::FireAndForgetSafeAsync(CloseAddBorderAsync()); }

QCoro::Task<> CraftingAddBorderViewModel::CreateBorderAsync() {
    return PopupNavigation::GoBack(Navigation(), QString::fromLatin1(BorderSettingsKey), QVariant::fromValue(Settings()));
}

QCoro::Task<> CraftingAddBorderViewModel::CloseAddBorderAsync() { return PopupNavigation::GoBack(Navigation()); }

} // namespace editor
