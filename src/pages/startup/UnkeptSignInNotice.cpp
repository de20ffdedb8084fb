#include "pages/startup/UnkeptSignInNotice.h"

#include "cloud/ISecureStorage.h"
#include "shell/II18n.h"
#include "shell/dialogs/IPageDialogService.h"

namespace pages {

QCoro::Task<> TellOnceIfTheSignInIsNotKept(std::shared_ptr<cloud::ISecureStorage> storage,
                                          std::shared_ptr<shell::IPageDialogService> dialog,
                                          std::shared_ptr<shell::II18n> i18n) {
    // Without texts or alerts the notice stays for whoever can give it.
    if (!storage || !dialog || !i18n || !storage->TakeUnkeptNotice())
        co_return;
    co_await dialog->DisplayAlertAsync(i18n->GetString(QStringLiteral("login_keyring_unavailable_title")),
                                       i18n->GetString(QStringLiteral("login_keyring_unavailable_message")),
                                       i18n->GetString(QStringLiteral("ok_button")));
}

} // namespace pages
