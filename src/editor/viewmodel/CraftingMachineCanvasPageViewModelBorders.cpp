// The add-border popup and the small page openers of the toolbar, menus and
// output panel: manage machines and the default machine from the picker.
#include "editor/viewmodel/CraftingMachineCanvasPageViewModel.h"

#include "cutter/machines/ICraftingMachinesService.h"
#include "document/ICraftingDocument.h"
#include "editor/viewmodel/CraftingMachineEntry.h"
#include "shell/navigation/INavigationService.h"
#include "shell/viewmodels/ClickHandler.h"
#include "shell/viewmodels/FireAndForget.h"

#include <QDebug>

namespace editor {

using VM = CraftingMachineCanvasPageViewModel;

namespace {

const QString AddBorderPopup = QStringLiteral("CraftingAddBorderPopup");
const QString ManageMachinesPage = QStringLiteral("ManageMachines");

} // namespace

shell::ClickHandler& VM::Clicks() const {
    return m_services.clicks ? *m_services.clicks : shell::ClickHandler::Instance();
}

QCoro::Task<> VM::OnAddBorders() {
    if (!m_document || m_document->SelectedObjects().toVector().empty() || !m_services.navigation)
        co_return;
    co_await m_services.navigation->NavigateAsync(AddBorderPopup);
}

void VM::OnAddBorderClicked() {
    if (Clicks().IsDoubleClick() || !m_services.navigation)
        return;
    shell::FireAndForgetSafeAsync([](std::shared_ptr<shell::INavigationService> navigation) -> QCoro::Task<> {
        co_await navigation->NavigateAsync(AddBorderPopup);
    }(m_services.navigation));
}

shell::Command* VM::NavigateAddBorderCommand() {
    return MakeCommand([this] { OnAddBorderClicked(); });
}

void VM::OnCuttingMachineButton() {
    if (Clicks().IsDoubleClick() || !m_services.navigation)
        return;
    // Typing in the machine pages must not edit the design; the next arrival
    // turns keys and right click on again.
    SuspendShortcutKeysAndRightClick();
    shell::FireAndForgetSafeAsync([](QPointer<VM> self, std::shared_ptr<shell::INavigationService> navigation)
                                      -> QCoro::Task<> {
        const shell::NavigationResult result = co_await navigation->NavigateAsync(ManageMachinesPage);
        if (!result.Success) {
            qWarning().noquote() << "The machines page did not open:" << result.Exception;
            if (self)
                self->ResumeShortcutKeysAndRightClick();
        }
    }(this, m_services.navigation));
}

shell::Command* VM::CuttingMachineButtonCommand() {
    return MakeCommand([this] { OnCuttingMachineButton(); });
}

void VM::OnSelectedCraftingMachine(const QVariant& selectedItem) {
    cutter::CraftingMachinesItemPtr machine;
    if (selectedItem.metaType() == QMetaType::fromType<cutter::CraftingMachinesItemPtr>())
        machine = selectedItem.value<cutter::CraftingMachinesItemPtr>();
    else if (selectedItem.metaType() == QMetaType::fromType<CraftingMachineEntry>())
        machine = selectedItem.value<CraftingMachineEntry>().Machine;
    if (machine && m_services.machines)
        m_services.machines->SetDefaultMachine(*machine);
}

} // namespace editor
