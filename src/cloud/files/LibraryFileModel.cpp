#include "cloud/files/LibraryFileModel.h"

#include <QHash>

namespace cloud {

void LibraryFileModel::SetModifiedDateTime(const QString& value) {
    if (SetProperty(m_ModifiedDateTime, value, &LibraryFileModel::ModifiedDateTimeChanged))
        emit ComparsionIdChanged();
}

void LibraryFileModel::SetFileId(const QString& value) {
    if (SetProperty(m_FileId, value, &LibraryFileModel::FileIdChanged))
        emit ComparsionIdChanged();
}

size_t qHash(const LibraryFileModel& model, size_t seed) { return qHash(model.ComparsionId(), seed); }

} // namespace cloud
