#pragma once
// A material family of the family filter: its key ("all" for every family)
// and its name.
#include <QMetaType>
#include <QString>

namespace editor {

struct MaterialItem {
    Q_GADGET
    Q_PROPERTY(QString Key MEMBER Key)
    Q_PROPERTY(QString Text MEMBER Text)
public:
    static constexpr const char* AllKey = "all";

    MaterialItem() = default;
    MaterialItem(QString key, QString text) : Key(std::move(key)), Text(std::move(text)) {}

    QString Key;
    QString Text;

    bool operator==(const MaterialItem&) const = default;
};

} // namespace editor

Q_DECLARE_METATYPE(editor::MaterialItem)
