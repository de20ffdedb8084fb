#include "shell/dialogs/IDialogService.h"

namespace shell {
namespace {

QCoro::Task<> ShowThenCall(IDialogService* service, QString name, NavigationParameters parameters,
                           std::function<void(const DialogResult&)> callback) {
    const DialogResult result = co_await service->ShowDialogAsync(std::move(name), std::move(parameters));
    if (callback)
        callback(result);
}

} // namespace

void IDialogService::ShowDialog(const QString& name, const NavigationParameters& parameters,
                                std::function<void(const DialogResult&)> callback) {
    ShowThenCall(this, name, parameters, std::move(callback));
}

} // namespace shell
