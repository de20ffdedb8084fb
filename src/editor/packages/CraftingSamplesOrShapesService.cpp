#include "editor/packages/CraftingSamplesOrShapesService.h"

#include "editor/packages/PackageExtractor.h"
#include "shell/json/JsonRules.h"
#include "shell/preferences/PreferencesKeys.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <stdexcept>

namespace editor {

CraftingPackageKind CraftingSamplesOrShapesService::Kind() {
    return {QStringLiteral("samples"), QString::fromLatin1(shell::PreferencesKeys::CraftingSamplesShapesVersion),
            QStringLiteral("/updatecheck/csamples/"), QStringLiteral("/qa/updatecheck/csamples/"),
            QString::fromLatin1(ListFileName), true};
}

CraftingSamplesOrShapesService::CraftingSamplesOrShapesService(PackageServiceContext context)
    : m_downloader(std::move(context), Kind(), [cache = m_cache] {
          // An unpacking drops the list; the next enumeration reads the new one.
          QMutexLocker lock(&cache->mutex);
          cache->_cachedItems.reset();
          ++cache->generation;
      }) {}

std::vector<SampleJsonItem> CraftingSamplesOrShapesService::ParseList(const QByteArray& text) {
    QString error;
    const auto json = shell::JsonRules::Parse(text, &error);
    if (!json)
        throw std::runtime_error("The samples list is not JSON: " + error.toStdString());
    if (!json->is_array())
        throw std::runtime_error("The samples list is not an array");
    std::vector<SampleJsonItem> items;
    for (const nlohmann::json& entry : *json) {
        if (!entry.is_object())
            throw std::runtime_error("A samples list entry is not an object");
        SampleJsonItem item;
        item.sample_filename = shell::JsonRules::Text(entry, "sample_filename").value_or(QString());
        item.name = shell::JsonRules::Text(entry, "name").value_or(QString());
        const auto type = shell::JsonRules::Integer(entry, "type");
        if (!type)
            throw std::runtime_error("A samples list entry has no type");
        item.type = int(std::clamp<qint64>(*type, -1, 1000));
        if (const nlohmann::json* paths = shell::JsonRules::Member(entry, "shape_paths_data"); paths && !paths->is_null()) {
            if (!paths->is_array())
                throw std::runtime_error("A shape's path data is not a list");
            QStringList data;
            for (const nlohmann::json& path : *paths) {
                if (!path.is_string())
                    throw std::runtime_error("A shape's path data is not text");
                data.append(QString::fromStdString(path.get<std::string>()));
            }
            item.shape_paths_data = std::move(data);
        }
        items.push_back(std::move(item));
    }
    return items;
}

std::vector<SampleJsonItem> CraftingSamplesOrShapesService::ReadList() {
    quint64 generation = 0;
    {
        QMutexLocker lock(&m_cache->mutex);
        if (m_cache->_cachedItems)
            return *m_cache->_cachedItems;
        generation = m_cache->generation;
    }
    QFile file(QDir(FolderPath()).filePath(QString::fromLatin1(ListFileName)));
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("Cannot read " + file.fileName().toStdString());
    if (file.size() > MaxListFileBytes)
        throw std::runtime_error("The samples list is larger than allowed");
    std::vector<SampleJsonItem> items = ParseList(file.read(MaxListFileBytes + 1));
    QMutexLocker lock(&m_cache->mutex);
    // An unpacking that ended meanwhile may have replaced what was read.
    if (m_cache->generation == generation)
        m_cache->_cachedItems = items;
    return items;
}

std::vector<CraftingSampleOrShapeItem> CraftingSamplesOrShapesService::EnumerateItems() {
    const QDir folder(FolderPath());
    std::vector<CraftingSampleOrShapeItem> result;
    for (const SampleJsonItem& entry : ReadList()) {
        std::optional<QString> path;
        switch (entry.type) {
        case int(SampleJsonItem::SampleType::sample): {
            // Only a plain file name inside the folder is handed out.
            const std::optional<QString> name = PackageExtractor::TargetName(entry.sample_filename);
            if (!name || *name != entry.sample_filename || !QFileInfo(folder.filePath(*name)).isFile())
                continue;
            path = folder.filePath(*name);
            break;
        }
        case int(SampleJsonItem::SampleType::shape):
            break;
        default:
            throw std::domain_error("Samples list entry type " + std::to_string(entry.type) + " is not supported");
        }
        result.emplace_back(path, CraftingSampleOrShapeItem::EItemType(entry.type), entry.shape_paths_data, entry.name);
    }
    return result;
}

} // namespace editor
