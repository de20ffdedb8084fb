#pragma once
// Where the project store's files lie: working pairs and the clipboard at the
// root (the local data folder), recent projects under "ready-to-sync". Paths
// are built only for ids in the 36-character lower-case GUID form, so an id
// never reaches outside these two folders.
#include <QString>

#include <optional>

namespace cloud {

class ProjectStoreFolder {
public:
    static inline const QString RecentFolderName = QStringLiteral("ready-to-sync");
    static inline const QString ClipboardFileName = QStringLiteral("AppClipData.txt");
    // The account last signed in over this folder, the owner of work saved
    // without one; hidden, as nothing of the user's.
    static inline const QString LastAccountFileName = QStringLiteral(".last-account");
    // Recovered work that does not open, kept where the user is told it is.
    static inline const QString SetAsideFolderName = QStringLiteral("work-that-did-not-open");
    static inline const QString DocumentExtension = QStringLiteral(".kyx");
    static inline const QString SidecarExtension = QStringLiteral(".json");

    explicit ProjectStoreFolder(QString root) : m_root(std::move(root)) {}

    static bool IsProjectId(const QString& id);
    // A new id in the accepted form.
    static QString NewProjectId();
    // Whether two folders of the user's, as sidecars name them, are one: the
    // same text, or the same folder on disk reached another way.
    static bool SameUserFolder(const QString& a, const QString& b);

    const QString& Root() const { return m_root; }
    QString Recent() const;
    QString Clipboard() const;
    QString LastAccount() const;
    QString SetAside() const;
    // None for an id that is not accepted.
    std::optional<QString> WorkingDocument(const QString& id) const;
    std::optional<QString> WorkingSidecar(const QString& id) const;
    std::optional<QString> RecentDocument(const QString& id) const;
    std::optional<QString> RecentSidecar(const QString& id) const;

private:
    std::optional<QString> In(const QString& folder, const QString& id, const QString& extension) const;
    QString m_root;
};

} // namespace cloud
