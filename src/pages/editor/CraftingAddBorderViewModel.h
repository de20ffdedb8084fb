#pragma once
// The add-border popup ("CraftingAddBorderPopup"): margin, corners, holes,
// grouping and the border's material colour. Every setting but the grouping
// is written to the preferences as it is set, so the next popup starts where
// this one ended; Create hands the five values back under "BorderSettings".
#include "editor/imagewizard/CraftingBorderSettings.h"
#include "shell/MeasurementUnitsEnum.h"
#include "shell/viewmodels/BindableBaseEx.h"
#include "shell/viewmodels/Command.h"

#include <QColor>
#include <QCoro/QCoroTask>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace core {
class IPreferences;
}
namespace shell {
class II18n;
}

namespace editor {

class CraftingAddBorderViewModel : public shell::BindableBaseEx {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by navigation")
    Q_PROPERTY(double AddBorderMarginInMm READ AddBorderMarginInMm WRITE SetAddBorderMarginInMm NOTIFY
                   AddBorderMarginInMmChanged)
    Q_PROPERTY(bool IsRoundCornerSelected READ IsRoundCornerSelected WRITE SetIsRoundCornerSelected NOTIFY
                   IsRoundCornerSelectedChanged)
    Q_PROPERTY(bool ExcludeHolesSwitch READ ExcludeHolesSwitch WRITE SetExcludeHolesSwitch NOTIFY
                   ExcludeHolesSwitchChanged)
    Q_PROPERTY(QColor MaterialColor READ MaterialColor WRITE SetMaterialColor NOTIFY MaterialColorChanged)
    Q_PROPERTY(bool IsAddborderGroupedToggled READ IsAddborderGroupedToggled WRITE SetIsAddborderGroupedToggled NOTIFY
                   IsAddborderGroupedToggledChanged)
    Q_PROPERTY(int RowSpacingGrid READ RowSpacingGrid NOTIFY RowSpacingGridChanged)
    Q_PROPERTY(int MeasurementUnits READ MeasurementUnitsValue CONSTANT)
    // The three toggles as command objects, for the templated segments and checks.
    Q_PROPERTY(shell::Command* RoundOrSharpCommandObject MEMBER m_roundOrSharp CONSTANT)
    Q_PROPERTY(shell::Command* ToggleExcludeHolesObject MEMBER m_toggleExcludeHoles CONSTANT)
    Q_PROPERTY(shell::Command* ToggleKeepGroupedObject MEMBER m_toggleKeepGrouped CONSTANT)

public:
    static constexpr const char* BorderSettingsKey = "BorderSettings";

    CraftingAddBorderViewModel(shell::INavigationService& navigation, shell::ClickHandler& clickHandler,
                               std::shared_ptr<core::IPreferences> preferences, std::shared_ptr<shell::II18n> i18n,
                               QObject* parent = nullptr);

    double AddBorderMarginInMm() const { return m_addBorderMarginInMm; }
    void SetAddBorderMarginInMm(double value);
    bool IsRoundCornerSelected() const { return m_isRoundCornerSelected; }
    void SetIsRoundCornerSelected(bool value);
    bool ExcludeHolesSwitch() const { return m_excludeHolesSwitch; }
    void SetExcludeHolesSwitch(bool value);
    const QColor& MaterialColor() const { return m_materialColor; }
    void SetMaterialColor(const QColor& value);
    bool IsAddborderGroupedToggled() const { return m_isAddborderGroupedToggled; }
    void SetIsAddborderGroupedToggled(bool value);
    int RowSpacingGrid() const { return m_rowSpacingGrid; }
    shell::MeasurementUnitsEnum MeasurementUnits() const;
    int MeasurementUnitsValue() const { return static_cast<int>(MeasurementUnits()); }

    // The five current values, as Create hands them back.
    CraftingBorderSettings Settings() const;

    // The parameter is ignored; a second press within the guard's second is too.
    Q_INVOKABLE void CreateBorder(const QVariant& parameter = {});
    Q_INVOKABLE void CloseAddBorder();
    Q_INVOKABLE void ToggleKeepGrouped() { SetIsAddborderGroupedToggled(!m_isAddborderGroupedToggled); }
    Q_INVOKABLE void ToggleExcludeHoles() { SetExcludeHolesSwitch(!m_excludeHolesSwitch); }
    Q_INVOKABLE void RoundOrSharpCommand() { SetIsRoundCornerSelected(!m_isRoundCornerSelected); }
    QCoro::Task<> CreateBorderAsync();
    QCoro::Task<> CloseAddBorderAsync();

signals:
    void AddBorderMarginInMmChanged();
    void IsRoundCornerSelectedChanged();
    void ExcludeHolesSwitchChanged();
    void MaterialColorChanged();
    void IsAddborderGroupedToggledChanged();
    void RowSpacingGridChanged();

private:
    std::shared_ptr<core::IPreferences> m_preferences;
    shell::ClickHandler& m_clicks;
    double m_addBorderMarginInMm = 0;
    bool m_isRoundCornerSelected = true;
    bool m_excludeHolesSwitch = true;
    QColor m_materialColor = QColor(255, 255, 255);
    bool m_isAddborderGroupedToggled = true;
    int m_rowSpacingGrid = 32;
    shell::Command* m_roundOrSharp;
    shell::Command* m_toggleExcludeHoles;
    shell::Command* m_toggleKeepGrouped;
};

} // namespace editor
