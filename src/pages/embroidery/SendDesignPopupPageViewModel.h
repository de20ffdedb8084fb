#pragma once
// The send-design popup: the account's online hub machines that take a design
// as DQ3 data, fetched again by the refresh bar; a tap goes back with the
// machine under "Machine".
#include "SuccessPopupPageKeys.h"

#include "cloud/hub/HubRecords.h"
#include "shell/viewmodels/ViewModelBase.h"

#include <QCoro/QCoroTask>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace cloud {
class IApi;
}
namespace shell {
class INavigationService;
}

namespace pages {

class SendDesignPopupPageViewModel : public shell::ViewModelBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by navigation")
    Q_PROPERTY(QVariantList Machines READ MachineItems NOTIFY MachinesChanged)
public:
    static constexpr const char* Dq3Parameter = "dq3-data-in-base64";

    SendDesignPopupPageViewModel(std::shared_ptr<shell::IAnalytics> analytics,
                                 std::shared_ptr<shell::INavigationService> navigation,
                                 std::shared_ptr<cloud::IApi> api);

    QString ScreenName() const override { return QStringLiteral("send_design"); }
    // Starts the first fetch; the parameters are not read and no screen is reported.
    void Initialize(const shell::NavigationParameters& parameters) override;

    const cloud::MachineList& Machines() const { return m_machines; }
    QVariantList MachineItems() const;

    Q_INVOKABLE void RefreshMachines();
    // Replaces Machines with the accepting machines of a new fetch, or with
    // none when the fetch fails; never ends in an error.
    QCoro::Task<> RefreshMachinesAsync();
    Q_INVOKABLE void SelectMachine(QObject* machine);
    void OnSelectMachine(const std::shared_ptr<cloud::MachineDescription>& machine);

    // Whether the machine takes "load-embedded-design" (identifier in any case)
    // with the exact parameter "dq3-data-in-base64"; none when an accepted
    // message without identifier comes before any that passes.
    static std::optional<bool> ClientReceivesDq3Data(const cloud::MachineDescription& machine);

signals:
    void MachinesChanged();

private:
    std::shared_ptr<shell::INavigationService> m_navigation;
    std::shared_ptr<cloud::IApi> m_api;
    cloud::MachineList m_machines;
};

} // namespace pages
