#pragma once
// One row of the image panel's usage picker: print or guide and its text.
#include "document/CraftingEnumerations.h"

#include <QMetaType>
#include <QObject>
#include <QString>

namespace editor {

struct ImagePathTypeItem {
    Q_GADGET
    Q_PROPERTY(int Key READ KeyValue)
    Q_PROPERTY(QString Text MEMBER Text)
public:
    document::CraftingUsage Key = document::CraftingUsage::printing;
    QString Text;
    int KeyValue() const { return static_cast<int>(Key); }
};

} // namespace editor

Q_DECLARE_METATYPE(editor::ImagePathTypeItem)
