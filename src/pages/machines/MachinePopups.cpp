#include "MachinePopups.h"

#include "shell/navigation/INavigationService.h"
#include "shell/viewmodels/ClickHandler.h"
#include "shell/viewmodels/FireAndForget.h"

#include "editor/viewmodel/MachineGetter.h"

#include <QPointer>
#include <QTimer>

namespace pages {

QCoro::Task<> ShowPopupHelpTopic(shell::BindableBaseEx* vm, shell::ClickHandler& clicks,
                                 shell::INavigationService& navigation, QString topic) {
    if (clicks.IsDoubleClick())
        co_return;
    const QPointer<shell::BindableBaseEx> self(vm);
    vm->SetIsInHelpMode(true);
    shell::NavigationParameters parameters{
        {QString::fromLatin1(shell::BindableBaseEx::HelpButtonDialogIdUrlKey), std::move(topic)}};
    co_await navigation.NavigateAsync(QStringLiteral("HelpButtonDialog"), parameters);
    if (self)
        self->SetIsInHelpMode(false);
}

namespace {

QCoro::Task<> AwaitMachineAndCollect(QPointer<QObject> vm, editor::MachineGetter getter,
                                     std::function<QCoro::Task<>(cutter::CraftingMachinesItemPtr)> collect) {
    cutter::CraftingMachinesItemPtr machine;
    try {
        machine = co_await getter();
    } catch (const std::exception&) {
        co_return; // not shown: the waiting text stays
    }
    if (vm)
        co_await collect(std::move(machine));
}

} // namespace

void CollectMachineLater(QObject* vm, const shell::NavigationParameters& parameters,
                         std::function<QCoro::Task<>(cutter::CraftingMachinesItemPtr)> collect) {
    const auto getter = parameters.GetValue<editor::MachineGetter>(QStringLiteral("MachineGetter"));
    if (!getter)
        return;
    // Queued: the popup shows its waiting text first.
    QTimer::singleShot(0, vm, [vm = QPointer<QObject>(vm), getter, collect = std::move(collect)] {
        shell::FireAndForgetSafeAsync(AwaitMachineAndCollect(vm, getter, collect));
    });
}

void CloseMachinePopup(std::shared_ptr<shell::INavigationService> navigation) {
    auto goBack = [](std::shared_ptr<shell::INavigationService> navigation) -> QCoro::Task<> {
        co_await navigation->GoBackAsync();
    };
    shell::FireAndForgetSafeAsync(goBack(std::move(navigation)));
}

} // namespace pages
