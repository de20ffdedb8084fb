#pragma once
// The vault service's addresses, read at every access like ApiConfig's. "{id}"
// in an endpoint stands for a file id, filled in by WithId.
#include <QString>

#include <memory>

namespace core {
class IPreferences;
}

namespace cloud {
struct CloudEndpoints;

class VaultApiSetup {
public:
    explicit VaultApiSetup(std::shared_ptr<core::IPreferences> preferences);

    bool UseStagingEnvironment() const;
    QString VAULT_BASE_URL() const;

    QString SEARCH_URL() const;
    QString ALBUM_URL() const;
    QString FILE_URL() const;
    QString UPLOAD_URL() const;
    QString UPDATE_FILE_URL() const;
    QString DELETE_URL() const;
    QString RENAME_URL() const;
    QString THUMBNAIL_URL() const;

    QString BrowseVaultUrl() const;
    QString GetThumbnailUrl(const QString& fileId) const;

private:
    CloudEndpoints endpoints() const;

    std::shared_ptr<core::IPreferences> _preferences;
};

// The endpoint with "{id}" replaced by the id as one percent-encoded path
// segment, so an id can never reach another path.
QString WithId(const QString& endpoint, const QString& id, const QString& placeholder = QStringLiteral("{id}"));

} // namespace cloud
