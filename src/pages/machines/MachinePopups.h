#pragma once
// What the two machine popups share. Their help button, unlike help mode
// elsewhere, always opens the popup's own topic, and help mode lasts while the
// help page opens.
#include "cutter/machines/CraftingMachinesItem.h"
#include "shell/navigation/NavigationParameters.h"
#include "shell/viewmodels/BindableBaseEx.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>

namespace shell {
class ClickHandler;
class INavigationService;
} // namespace shell

namespace pages {

QCoro::Task<> ShowPopupHelpTopic(shell::BindableBaseEx* vm, shell::ClickHandler& clicks,
                                 shell::INavigationService& navigation, QString topic);
// With a "MachineGetter" among the parameters, queues on the UI thread: await
// the machine, then collect(machine) while vm still exists. A getter that
// fails leaves the popup waiting.
void CollectMachineLater(QObject* vm, const shell::NavigationParameters& parameters,
                         std::function<QCoro::Task<>(cutter::CraftingMachinesItemPtr)> collect);
// Goes back, which closes the popup; the caller does not wait.
void CloseMachinePopup(std::shared_ptr<shell::INavigationService> navigation);

} // namespace pages
