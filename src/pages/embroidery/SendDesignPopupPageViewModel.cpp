#include "SendDesignPopupPageViewModel.h"

#include "PopupGoBack.h"

#include "cloud/IApi.h"
#include "shell/viewmodels/FireAndForget.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QQmlEngine>

Q_LOGGING_CATEGORY(lcSendDesign, "stitchwork.senddesign")

namespace pages {

SendDesignPopupPageViewModel::SendDesignPopupPageViewModel(std::shared_ptr<shell::IAnalytics> analytics,
                                                           std::shared_ptr<shell::INavigationService> navigation,
                                                           std::shared_ptr<cloud::IApi> api)
    : ViewModelBase(std::move(analytics)), m_navigation(std::move(navigation)), m_api(std::move(api)) {}

void SendDesignPopupPageViewModel::Initialize(const shell::NavigationParameters&) {
    shell::FireAndForgetSafeAsync(RefreshMachinesAsync());
}

QVariantList SendDesignPopupPageViewModel::MachineItems() const {
    QVariantList items;
    for (const auto& machine : m_machines) {
        QQmlEngine::setObjectOwnership(machine.get(), QQmlEngine::CppOwnership);
        items << QVariant::fromValue(static_cast<QObject*>(machine.get()));
    }
    return items;
}

void SendDesignPopupPageViewModel::RefreshMachines() { shell::FireAndForgetSafeAsync(RefreshMachinesAsync()); }

std::optional<bool> SendDesignPopupPageViewModel::ClientReceivesDq3Data(const cloud::MachineDescription& machine) {
    for (const cloud::AcceptedMachineMessage& message : machine.AcceptedMessages) {
        if (message.Id.isNull())
            return std::nullopt;
        if (message.Id.toLower() != QLatin1String(cloud::AcceptedMachineMessage::LoadEmbeddedDesign))
            continue;
        const auto& parameters = message.Parameters;
        if (std::find(parameters.begin(), parameters.end(), QLatin1String(Dq3Parameter)) != parameters.end())
            return true;
    }
    return false;
}

QCoro::Task<> SendDesignPopupPageViewModel::RefreshMachinesAsync() {
    // The popup may close while the hub answers.
    const QPointer<SendDesignPopupPageViewModel> self(this);
    auto fetching = m_api->GetMachinesAsync();
    const auto machines = co_await std::move(fetching);
    if (!self)
        co_return;
    cloud::MachineList accepting;
    if (machines) {
        for (const auto& machine : *machines) {
            if (!machine)
                continue;
            const auto receives = ClientReceivesDq3Data(*machine);
            // One unreadable record must not empty the whole list.
            if (!receives) {
                qCWarning(lcSendDesign).noquote()
                    << "Machine" << machine->clientId << "lists an accepted message without identifier";
                continue;
            }
            if (*receives)
                accepting.push_back(machine);
        }
    }
    m_machines = std::move(accepting);
    RaisePropertyChanged("Machines");
}

void SendDesignPopupPageViewModel::SelectMachine(QObject* machine) {
    for (const auto& listed : m_machines) {
        if (listed.get() == machine) {
            OnSelectMachine(listed);
            return;
        }
    }
}

void SendDesignPopupPageViewModel::OnSelectMachine(const std::shared_ptr<cloud::MachineDescription>& machine) {
    shell::NavigationParameters parameters;
    parameters.Add(KeyText(SuccessPopupPageKeys::Machine), QVariant::fromValue(machine));
    StartGoingBack(m_navigation, std::move(parameters));
}

} // namespace pages
