#pragma once
// The vault file behind a card, as the recent-files panel and the vault page
// fetch it before opening it in the editor.
#include "cloud/vault/IVault2API.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>

#include <memory>
#include <optional>

namespace pages {

// None when there is no file id or no vault; after a failed download, once
// showError's alert has been shown.
template <typename ShowError>
QCoro::Task<std::optional<QByteArray>> FetchCardFile(std::shared_ptr<cloud::IVault2API> vault, QString fileId,
                                                     ShowError showError) {
    if (fileId.isEmpty() || !vault)
        co_return std::nullopt;
    auto fetching = vault->GetFileFromVault(fileId);
    std::optional<QByteArray> bytes = co_await std::move(fetching);
    if (!bytes) {
        QCoro::Task<> showing = showError();
        co_await std::move(showing);
    }
    co_return bytes;
}

} // namespace pages
