// Help mode of the editor and its small navigation helpers.
#include "editor/viewmodel/CraftingMachineCanvasPageViewModel.h"

#include "shell/dialogs/IPageDialogService.h"
#include "shell/navigation/NavigationService.h"
#include "shell/viewmodels/BindableBaseEx.h"
#include "shell/viewmodels/FireAndForget.h"

namespace editor {
namespace {

const QString HelpDialog = QStringLiteral("HelpButtonDialog");
const QString HelpTopicKey = QString::fromLatin1(shell::BindableBaseEx::HelpButtonDialogIdUrlKey);
const QString NotImplementedMessage = QStringLiteral("Not Implemented Yet.");
const QString NotImplementedShort = QStringLiteral("Not yet implemented");
const QString DefaultActionTitle = QStringLiteral("Crafting Action");
const QString OkText = QStringLiteral("OK");
const QString OkShort = QStringLiteral("Ok");

} // namespace

void CraftingMachineCanvasPageViewModel::HelpCommand(const QVariant& topic) { OnHelpSelectCommand(topic.toString()); }

void CraftingMachineCanvasPageViewModel::OnHelpSelectCommand(const QString& topic) {
    shell::FireAndForgetSafeAsync(ShowHelpTopic(topic));
}

QCoro::Task<> CraftingMachineCanvasPageViewModel::ShowHelpTopic(QString topic) {
    const std::shared_ptr<shell::INavigationService> navigation = m_services.navigation;
    if (!navigation)
        co_return;
    // One popup at a time: a topic asked for over another popup is dropped.
    if (const auto* windowNavigation = dynamic_cast<const shell::NavigationService*>(navigation.get());
        windowNavigation && !windowNavigation->Names(shell::NavigationService::Layer::Popup).isEmpty())
        co_return;
    QPointer<CraftingMachineCanvasPageViewModel> self(this);
    shell::NavigationParameters parameters;
    parameters.Add(HelpTopicKey, topic);
    auto showing = navigation->NavigateAsync(HelpDialog, parameters, std::nullopt, true);
    co_await std::move(showing);
    if (self)
        ActivateHelpButton(FindItem(TopLeftBarItemSource(), QLatin1String("HelpButton")), false);
}

QCoro::Task<> CraftingMachineCanvasPageViewModel::NavigateToPageAsync(QString name) {
    const std::shared_ptr<shell::INavigationService> navigation = m_services.navigation;
    if (!navigation)
        co_return;
    auto navigating = navigation->NavigateAsync(name);
    co_await std::move(navigating);
}

void CraftingMachineCanvasPageViewModel::OnAbout() {
    shell::FireAndForgetSafeAsync(NavigateToPageAsync(QStringLiteral("AboutPage")));
}

void CraftingMachineCanvasPageViewModel::OnSettings() {
    shell::FireAndForgetSafeAsync(NavigateToPageAsync(QStringLiteral("SettingsPage")));
}

QCoro::Task<> CraftingMachineCanvasPageViewModel::NotImplementedYet(QString title) {
    const std::shared_ptr<shell::IPageDialogService> dialogs = m_services.dialogs;
    if (!dialogs)
        co_return;
    const QString shown = title.isEmpty() ? DefaultActionTitle : title;
    co_await dialogs->DisplayAlertAsync(shown, NotImplementedMessage, OkText);
}

QCoro::Task<> CraftingMachineCanvasPageViewModel::NotImplementedShow(shell::AppMenuItem item) {
    const std::shared_ptr<shell::IPageDialogService> dialogs = m_services.dialogs;
    if (!dialogs)
        co_return;
    const QString title = shell::AppMenuItemName(item);
    co_await dialogs->DisplayAlertAsync(title, NotImplementedShort, OkShort);
}

} // namespace editor
