#pragma once
// One entry of the samples-and-shapes list as handed out.
#include <QString>
#include <QStringList>

#include <optional>

namespace editor {

class CraftingSampleOrShapeItem {
public:
    enum class EItemType { sample = 0, shape = 1 };

    CraftingSampleOrShapeItem(std::optional<QString> itemFilePath, EItemType itemType,
                              std::optional<QStringList> pathData, QString name)
        : ItemFilePath(std::move(itemFilePath)), ItemType(itemType), SamplesPathData(std::move(pathData)),
          Name(std::move(name)) {}

    // Samples: the design file's full path; shapes: none.
    std::optional<QString> ItemFilePath;
    EItemType ItemType;
    // Shapes: SVG path data, one text per path; may be none for samples.
    std::optional<QStringList> SamplesPathData;
    QString Name;
};

} // namespace editor
