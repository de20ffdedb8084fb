#include "SelectHoopPopupPageViewModel.h"

#include "PopupGoBack.h"

#include "shell/embroidery/IHoopService.h"

#include <QPointer>

namespace pages {

SelectHoopPopupPageViewModel::SelectHoopPopupPageViewModel(std::shared_ptr<shell::IAnalytics> analytics,
                                                           std::shared_ptr<shell::INavigationService> navigation,
                                                           std::shared_ptr<shell::IHoopService> hoops)
    : ViewModelBase(std::move(analytics)), m_navigation(std::move(navigation)), m_hoopService(std::move(hoops)) {}

void SelectHoopPopupPageViewModel::Initialize(const shell::NavigationParameters& parameters) {
    ViewModelBase::Initialize(parameters);
    auto run = [](SelectHoopPopupPageViewModel* vm, shell::NavigationParameters parameters) -> QCoro::Task<> {
        co_await vm->InitializeAsync(std::move(parameters));
    };
    shell::FireAndForgetSafeAsync(run(this, parameters));
}

QCoro::Task<bool> SelectHoopPopupPageViewModel::InitializeAsync(shell::NavigationParameters parameters) {
    const auto machine = parameters.GetValue<std::shared_ptr<cloud::MachineDescription>>(
        QStringLiteral("MachineDescription"));
    if (!machine)
        co_return false;
    // The popup may close before the catalogue answers.
    const QPointer<SelectHoopPopupPageViewModel> self(this);
    auto asking = m_hoopService->GetHoopsAsync(machine->productId);
    auto hoops = co_await std::move(asking);
    if (!self || !hoops)
        co_return false;
    m_hoops = std::move(*hoops);
    RaisePropertyChanged("Hoops");
    co_return true;
}

QVariantList SelectHoopPopupPageViewModel::HoopItems() const {
    QVariantList items;
    if (m_hoops) {
        for (const shell::Hoop& hoop : *m_hoops)
            items << QVariant::fromValue(hoop);
    }
    return items;
}

void SelectHoopPopupPageViewModel::Selected(const QVariant& hoop) {
    if (hoop.canConvert<shell::Hoop>())
        OnSelected(hoop.value<shell::Hoop>());
}

void SelectHoopPopupPageViewModel::OnSelected(const shell::Hoop& hoop) {
    shell::NavigationParameters parameters;
    parameters.Add(KeyText(SuccessPopupPageKeys::SelectedHoop), QVariant::fromValue(hoop));
    StartGoingBack(m_navigation, std::move(parameters));
}

} // namespace pages
