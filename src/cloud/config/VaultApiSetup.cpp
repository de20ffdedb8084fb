#include "cloud/config/VaultApiSetup.h"

#include "cloud/config/CloudEndpoints.h"
#include "core/IPreferences.h"

#include <QUrl>

namespace cloud {

VaultApiSetup::VaultApiSetup(std::shared_ptr<core::IPreferences> preferences)
    : _preferences(std::move(preferences)) {}

bool VaultApiSetup::UseStagingEnvironment() const { return cloud::UseStagingEnvironment(*_preferences); }

CloudEndpoints VaultApiSetup::endpoints() const { return CloudEndpoints::Resolve(*_preferences); }

QString VaultApiSetup::VAULT_BASE_URL() const {
    const CloudEndpoints e = endpoints();
    return UseStagingEnvironment() ? e.QA_VAULT_BASE_URL : e.LIVE_VAULT_BASE_URL;
}

QString VaultApiSetup::SEARCH_URL() const { return VAULT_BASE_URL() + QStringLiteral("files/search"); }
QString VaultApiSetup::ALBUM_URL() const { return VAULT_BASE_URL() + QStringLiteral("views"); }
QString VaultApiSetup::FILE_URL() const { return VAULT_BASE_URL() + QStringLiteral("files/download/{id}"); }
QString VaultApiSetup::UPLOAD_URL() const { return VAULT_BASE_URL() + QStringLiteral("files"); }
QString VaultApiSetup::UPDATE_FILE_URL() const { return VAULT_BASE_URL() + QStringLiteral("files/{id}"); }
QString VaultApiSetup::DELETE_URL() const { return VAULT_BASE_URL() + QStringLiteral("files/{id}"); }
QString VaultApiSetup::RENAME_URL() const { return VAULT_BASE_URL() + QStringLiteral("files/{id}/rename"); }
QString VaultApiSetup::THUMBNAIL_URL() const { return VAULT_BASE_URL() + QStringLiteral("files/{id}/thumbnail"); }

QString VaultApiSetup::BrowseVaultUrl() const { return endpoints().BrowseVaultUrl; }

QString VaultApiSetup::GetThumbnailUrl(const QString& fileId) const { return WithId(THUMBNAIL_URL(), fileId); }

QString WithId(const QString& endpoint, const QString& id, const QString& placeholder) {
    return QString(endpoint).replace(placeholder, QString::fromLatin1(QUrl::toPercentEncoding(id)));
}

} // namespace cloud
