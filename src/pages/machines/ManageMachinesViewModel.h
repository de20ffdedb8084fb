#pragma once
// The saved machines page and its rename and delete dialogs: each view gets
// an instance of its own. The page lists the service's own machine records,
// keeps the user's selection, opens the dialogs with the selected record and
// starts the add-a-cutter wizard; a dialog renames or deletes that record
// through the service and closes itself with a code.
#include "MachinesListModel.h"

#include "shell/dialogs/IDialogAware.h"
#include "shell/navigation/INavigationAware.h"
#include "shell/viewmodels/ViewModelBaseEx.h"

#include <QtQml/qqmlregistration.h>

#include <memory>

namespace cutter {
class ICraftingMachinesService;
}
namespace shell {
class IDialogService;
}

namespace pages {

class ManageMachinesViewModel : public shell::ViewModelBaseEx,
                                public shell::IDialogAware,
                                public shell::INavigationAware {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by navigation")
    Q_PROPERTY(pages::MachinesListModel* Machines READ MachinesModel CONSTANT)
    Q_PROPERTY(bool IsRenameAndDeleteBtnEnabled READ IsRenameAndDeleteBtnEnabled NOTIFY
                   IsRenameAndDeleteBtnEnabledChanged)
    Q_PROPERTY(QString MachineName READ MachineName WRITE SetMachineName NOTIFY MachineNameChanged)
public:
    static constexpr const char* SelectedMachineItemKey = "SelectedMachineItem";
    // The close codes of the dialogs' buttons.
    enum CloseCode { RenameCancel = 0, Rename = 1, DeleteCancel = -1, Delete = 2 };

    ManageMachinesViewModel(std::shared_ptr<shell::IAnalytics> analytics,
                            std::shared_ptr<shell::IDialogService> dialogs,
                            std::shared_ptr<cutter::ICraftingMachinesService> machines,
                            std::shared_ptr<shell::INavigationService> navigation, shell::ClickHandler& clicks,
                            QObject* parent = nullptr);
    ~ManageMachinesViewModel() override;

    void Initialize(const shell::NavigationParameters& parameters) override;
    // Reloads the list; the page then scrolls to the default machine.
    void OnNavigatedTo(const shell::NavigationParameters& parameters) override;
    // Clears the rows' flags on the service's records, without storing the list.
    void OnNavigatedFrom(const shell::NavigationParameters& parameters) override;
    void OnDialogOpened(const shell::NavigationParameters& parameters) override;

    MachinesListModel* MachinesModel() const { return m_machines.get(); }
    const cutter::CraftingMachinesItemPtr& SelectedMachineItem() const { return m_selected; }
    void SetSelectedMachineItem(cutter::CraftingMachinesItemPtr item);
    bool IsRenameAndDeleteBtnEnabled() const { return m_isRenameAndDeleteBtnEnabled; }
    QString MachineName() const { return m_machineName.value_or(QString()); }
    const std::optional<QString>& MachineNameText() const { return m_machineName; }
    void SetMachineName(const QString& value) { SetMachineNameText(value); }
    void SetMachineNameText(const std::optional<QString>& value);

    void GetAvailableMachines();

    // ---- commands ----
    Q_INVOKABLE void MachineItemTappedCmd(const QVariant& machine);
    Q_INVOKABLE void RenameMachineCommand() { OnRenameMachine(); }
    Q_INVOKABLE void DeleteMachineCommand() { OnDeleteMachine(); }
    Q_INVOKABLE void AddNewMachineCommand();
    Q_INVOKABLE void ApplyManageMachinesCommand();
    Q_INVOKABLE void CloseManageMachinesCommand() { ApplyManageMachinesCommand(); }
    Q_INVOKABLE void MachineNameEditCompleted() { OnMachineNameEditCompleted(); }
    Q_INVOKABLE void CloseRenameDialogCmd(int code) { OnDialogClose(code); }
    // The page's scroll step over its laid-out rows ({top, height, isDefault} each); undefined: no scroll.
    Q_INVOKABLE QVariant DefaultMachineScrollOffset(const QVariantList& rows, double scrollHeight, double listHeight,
                                                    double paddingTop, double paddingBottom) const;

    void OnRenameMachine();
    void OnDeleteMachine();
    QCoro::Task<> OnAddNewMachine();
    void OnMachineNameEditCompleted();
    void OnDialogClose(int code);
    bool IsAddingMachine() const { return m_adding; }

signals:
    void IsRenameAndDeleteBtnEnabledChanged();
    void MachineNameChanged();
    // The page measures its rows once laid out and scrolls to the default machine.
    void scrollToDefaultMachine();

private:
    void SetIsRenameAndDeleteBtnEnabled(bool value);
    void OpenDialog(const QString& name);
    void RenameMachineNameOrAccessPoint();
    void DeleteSelectedMachine();

    std::shared_ptr<shell::IDialogService> m_dialogs;
    std::shared_ptr<cutter::ICraftingMachinesService> m_service;
    std::shared_ptr<shell::INavigationService> m_navigation;
    shell::ClickHandler& m_clicks;
    std::unique_ptr<MachinesListModel> m_machines;
    cutter::CraftingMachinesItemPtr m_selected;
    bool m_isRenameAndDeleteBtnEnabled = false;
    std::optional<QString> m_machineName;
    bool m_adding = false;
};

} // namespace pages
