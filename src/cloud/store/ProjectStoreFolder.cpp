#include "cloud/store/ProjectStoreFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QUuid>

namespace cloud {

bool ProjectStoreFolder::IsProjectId(const QString& id) {
    if (id.size() != 36)
        return false;
    for (int i = 0; i < id.size(); ++i) {
        const QChar c = id[i];
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != u'-')
                return false;
        } else if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f'))) {
            return false;
        }
    }
    return true;
}

QString ProjectStoreFolder::NewProjectId() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

bool ProjectStoreFolder::SameUserFolder(const QString& a, const QString& b) {
    if (a.isEmpty() || b.isEmpty())
        return false;
    if (QDir::cleanPath(a) == QDir::cleanPath(b))
        return true;
    const QString canonical = QFileInfo(a).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(b).canonicalFilePath();
}

QString ProjectStoreFolder::Recent() const { return QDir(m_root).filePath(RecentFolderName); }

QString ProjectStoreFolder::Clipboard() const { return QDir(m_root).filePath(ClipboardFileName); }

QString ProjectStoreFolder::LastAccount() const { return QDir(m_root).filePath(LastAccountFileName); }

QString ProjectStoreFolder::SetAside() const { return QDir(m_root).filePath(SetAsideFolderName); }

std::optional<QString> ProjectStoreFolder::In(const QString& folder, const QString& id,
                                              const QString& extension) const {
    if (!IsProjectId(id))
        return std::nullopt;
    return QDir(folder).filePath(id + extension);
}

std::optional<QString> ProjectStoreFolder::WorkingDocument(const QString& id) const {
    return In(m_root, id, DocumentExtension);
}

std::optional<QString> ProjectStoreFolder::WorkingSidecar(const QString& id) const {
    return In(m_root, id, SidecarExtension);
}

std::optional<QString> ProjectStoreFolder::RecentDocument(const QString& id) const {
    return In(Recent(), id, DocumentExtension);
}

std::optional<QString> ProjectStoreFolder::RecentSidecar(const QString& id) const {
    return In(Recent(), id, SidecarExtension);
}

} // namespace cloud
