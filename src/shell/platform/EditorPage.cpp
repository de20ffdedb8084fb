#include "shell/platform/EditorPage.h"

#include "shell/menu/ICraftingMachineCanvasPage.h"
#include "shell/menu/ICraftingMachineCanvasPageViewModel.h"
#include "shell/navigation/NavigationService.h"

#include <QQuickItem>

namespace shell::EditorPage {

QString Name() { return QStringLiteral("CraftingMachineCanvasPage"); }

QObject* BindingContext(const QQuickItem* page) {
    return page ? page->property("vm").value<QObject*>() : nullptr;
}

ICraftingMachineCanvasPageViewModel* CurrentViewModel(const NavigationService& navigation) {
    if (navigation.CurrentPageName() != Name())
        return nullptr;
    return dynamic_cast<ICraftingMachineCanvasPageViewModel*>(BindingContext(navigation.CurrentPage()));
}

ICraftingMachineCanvasPage* Contract(QQuickItem* page) {
    if (auto* contract = dynamic_cast<ICraftingMachineCanvasPage*>(page))
        return contract;
    return dynamic_cast<ICraftingMachineCanvasPage*>(BindingContext(page));
}

} // namespace shell::EditorPage
