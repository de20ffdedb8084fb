#pragma once
// The measurement-defaults dialog ("RequestDefaultsModal"): millimetres or
// inches, preset by the user-interface culture. It only reports the choice
// ("DefaultDefined", "Units"); its callers store it.
#include "pages/home/SelectedDefaultMeasurementUnitEnum.h"
#include "shell/dialogs/IDialogAware.h"
#include "shell/viewmodels/BindableBaseEx.h"
#include "shell/viewmodels/Command.h"

#include <QLocale>
#include <QtQml/qqmlregistration.h>

namespace editor {

class RequestDefaultsModalViewModel : public shell::BindableBaseEx, public shell::IDialogAware {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the dialog service")
    Q_PROPERTY(bool IsUnitMetricSelected READ IsUnitMetricSelected NOTIFY IsUnitMetricSelectedChanged)
    Q_PROPERTY(bool IsUnitImperialSelected READ IsUnitImperialSelected NOTIFY IsUnitImperialSelectedChanged)
    Q_PROPERTY(shell::Command* SelectedMeasurementUnitCommand READ SelectedMeasurementUnitCommand CONSTANT)
    Q_PROPERTY(shell::Command* OkButtonCommand READ OkButtonCommand CONSTANT)

public:
    static constexpr const char* DefaultDefinedKey = "DefaultDefined";
    static constexpr const char* UnitsKey = "Units";

    // The culture's name as QLocale writes it ("en_US", "C"); the system's by default.
    RequestDefaultsModalViewModel(shell::INavigationService& navigation, shell::ClickHandler& clickHandler,
                                  const QString& uiCultureName = QLocale::system().name(), QObject* parent = nullptr);

    bool IsUnitMetricSelected() const { return m_isUnitMetricSelected; }
    bool IsUnitImperialSelected() const { return m_isUnitImperialSelected; }
    // A new command on every read; it takes a SelectedDefaultMeasurementUnitEnum
    // (QML passes the member's number).
    shell::Command* SelectedMeasurementUnitCommand();
    shell::Command* OkButtonCommand() const { return m_okButtonCommand; }

    void SelectMeasurementUnit(SelectedDefaultMeasurementUnitEnum unit);
    // The parameters OK closes with.
    shell::NavigationParameters Result() const;

    void OnDialogOpened(const shell::NavigationParameters&) override {}

signals:
    void IsUnitMetricSelectedChanged();
    void IsUnitImperialSelectedChanged();

private:
    void SetInitialDefaults(const QString& uiCultureName);

    bool m_isUnitMetricSelected = true;
    bool m_isUnitImperialSelected = false;
    shell::Command* m_okButtonCommand;
};

} // namespace editor
