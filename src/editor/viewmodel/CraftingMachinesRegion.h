#pragma once
// The editor's machine choice: the saved cutters and the one a project is
// meant for, the checks that it can be reached, Start, the machine popups,
// the update check and the help site.
#include "cutter/machines/CraftingMachinesItem.h"
#include "editor/viewmodel/MachineGetter.h"
#include "shell/viewmodels/BindableBase.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <vector>

namespace cutter {
class IZeroconf;
class ReachableDevices;
}

namespace editor {

class CraftingMachineCanvasPageViewModel;

class CraftingMachinesRegion : public shell::BindableBase {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool CraftingMachinesListIsEmpty READ CraftingMachinesListIsEmpty NOTIFY CraftingMachinesListIsEmptyChanged)
    Q_PROPERTY(QString SelectedCraftingMachineName READ SelectedCraftingMachineName NOTIFY SelectedCraftingMachineChanged)
    // The saved machines as CraftingMachineEntry values, a new list on every read.
    Q_PROPERTY(QVariantList CraftingMachineItems READ CraftingMachineEntries NOTIFY CraftingMachineItemsChanged)
    // The entry of SelectedCraftingMachine; none without machines.
    Q_PROPERTY(QVariant SelectedCraftingMachine READ SelectedCraftingMachineEntry NOTIFY SelectedCraftingMachineChanged)
    Q_PROPERTY(bool CraftingProjectIsBusy READ CraftingProjectIsBusy NOTIFY CommandBusyChanged)
    Q_PROPERTY(bool MachineInformationIsBusy READ MachineInformationIsBusy NOTIFY CommandBusyChanged)
    Q_PROPERTY(bool ConnectionSetupIsBusy READ ConnectionSetupIsBusy NOTIFY CommandBusyChanged)

public:
    enum class VerifyUSBStatus { ok = 0, failedErrorWasShown = 1, failedShouldShowError = 2 };

    explicit CraftingMachinesRegion(CraftingMachineCanvasPageViewModel& page);
    ~CraftingMachinesRegion() override;

    static const QString& _mDNSServiceName();
    // The default machine, else the first; none without machines.
    cutter::CraftingMachinesItemPtr SelectedCraftingMachine() const;
    QString SelectedCraftingMachineName() const;
    // A fresh list at every read: the picker's items.
    std::vector<cutter::CraftingMachinesItemPtr> CraftingMachineItems() const;
    QVariantList CraftingMachineEntries() const;
    QVariant SelectedCraftingMachineEntry() const;
    bool CraftingMachinesListIsEmpty() const;
    void SetupCraftingMachinesListening();
    void SetCraftingMachineItems();
    // The machine the last Start that passed its checks handed on.
    const cutter::CraftingMachinesItemPtr& CraftingProjectMachine() const { return _craftingProjectMachine; }
    // Commands: each does nothing while its previous run is under way.
    Q_INVOKABLE void CraftingProject();
    Q_INVOKABLE void UpdateFirmwareCommand();
    Q_INVOKABLE void MachineInformationCommand();
    Q_INVOKABLE void ConnectionSetupButton();
    Q_INVOKABLE void CheckForUpdates();
    Q_INVOKABLE void OpenServiceWebsite();
    bool CraftingProjectIsBusy() const { return m_craftingProjectBusy; }
    bool MachineInformationIsBusy() const { return m_machineInformationBusy; }
    bool ConnectionSetupIsBusy() const { return m_connectionSetupBusy; }
    QCoro::Task<> OnCraftingProject();
    QCoro::Task<VerifyUSBStatus> VerifyUSBIsConnected();
    QCoro::Task<cutter::CraftingMachinesItemPtr> VerifyCraftingProjectSendMachine(bool returnNullIfCannotConnect);
    QCoro::Task<cutter::CraftingMachinesItemPtr> ResolveMachine_mDNS(cutter::CraftingMachinesItemPtr machine);
    // Every cutter that answers under the cutters' service type; nothing is stored.
    static QCoro::Task<std::vector<cutter::CraftingMachinesItemPtr>> FindCutters_mDNS(
        std::shared_ptr<cutter::IZeroconf> zeroconf, std::shared_ptr<const cutter::ReachableDevices> probes);
    QCoro::Task<> FirmwareUpdateClicked();
    QCoro::Task<> MachineInformationClicked();
    QCoro::Task<> OnConnectionSetupButton();
    QCoro::Task<> OnCheckForUpdatesClicked();
    QCoro::Task<> VisitServiceWebsite();
    // The help article on the maker's web site (shell::WebSites' ServiceWebsiteUrl).
    QUrl ServiceWebsiteUrl() const;
    // Opens a page in the browser; when none opens, an alert gives its address.
    QCoro::Task<> OpenInBrowser(QString address);

signals:
    void CraftingMachineItemsChanged();
    void CraftingMachinesListIsEmptyChanged();
    void SelectedCraftingMachineChanged();
    void CommandBusyChanged();

private:
    QCoro::Task<> ShowConnectError();
    QCoro::Task<> OpenMachinePopup(QString name);
    MachineGetter MakeMachineGetter();
    QCoro::Task<> RunBusy(bool& busy, std::function<QCoro::Task<>()> operation);
    QString Text(const char* key) const;
    CraftingMachineCanvasPageViewModel& m_page;
    cutter::CraftingMachinesItemPtr _craftingProjectMachine;
    bool m_craftingProjectBusy = false;
    bool m_machineInformationBusy = false;
    bool m_connectionSetupBusy = false;
};

} // namespace editor
