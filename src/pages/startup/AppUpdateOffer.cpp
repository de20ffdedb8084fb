#include "pages/startup/AppUpdateOffer.h"

#include "cloud/account/AccountRecords.h"
#include "shell/II18n.h"
#include "shell/dialogs/IPageDialogService.h"
#include "shell/helpers/OpenUrl.h"

#include <QUrl>

#include <stdexcept>

namespace pages {

QCoro::Task<> OfferAppUpdate(cloud::UpdateCheckResponse reply, std::shared_ptr<shell::IPageDialogService> dialog,
                             std::shared_ptr<shell::II18n> i18n) {
    // The client keeps only https addresses on the download host: without one there is nothing to offer.
    if (reply.StatusCode != 200 || !reply.DownloadUrl)
        co_return;
    const QString download = i18n->GetString(QStringLiteral("download_button"));
    const QString choice = co_await dialog->DisplayActionSheetAsync(
        i18n->GetString(QStringLiteral("version_update_message")), download,
        i18n->GetString(QStringLiteral("cancel_button")), {});
    if (choice.isNull() || choice != download)
        co_return;
    const QUrl address(*reply.DownloadUrl, QUrl::StrictMode);
    if (!address.isValid() || address.isRelative())
        throw std::runtime_error("The download address cannot be opened");
    // Without a browser the user is told where the download is.
    QCoro::Task<> opening = shell::OpenUrl::OpenOrTell(address.toString(), std::move(dialog), std::move(i18n));
    co_await std::move(opening);
}

} // namespace pages
