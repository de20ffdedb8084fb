#include "controls/picker/PickerDialogRequest.h"

#include "controls/ControlServices.h"
#include "shell/dialogs/IDialogService.h"
#include "shell/viewmodels/ClickHandler.h"

#include <QLoggingCategory>
#include <QQmlEngine>
#include <QQuickItem>

namespace controls::PickerDialogRequest {
namespace {

Q_LOGGING_CATEGORY(lcPicker, "stitchwork.controls.picker")

} // namespace

ControlServices* ServicesForTap(QQuickItem* item) {
    ControlServices* services = ControlServices::AttachedTo(qmlEngine(item));
    if (!services) {
        qCWarning(lcPicker) << "No control services attached to this engine: the list picker cannot open";
        return nullptr;
    }
    if (services->Clicks().IsDoubleClick())
        return nullptr;
    return services;
}

QCoro::Task<shell::PickerItem*> ChooseAsync(shell::IDialogService& dialogs, shell::PickerItems rows) {
    shell::NavigationParameters parameters;
    parameters.Add(QLatin1String(ItemsKey), QVariant::fromValue(rows));
    const shell::DialogResult answer = co_await dialogs.ShowDialogAsync(QLatin1String(DialogName), parameters);
    co_return answer.Parameters.GetValue<shell::PickerItem*>(QLatin1String(SelectedKey), nullptr);
}

} // namespace controls::PickerDialogRequest
