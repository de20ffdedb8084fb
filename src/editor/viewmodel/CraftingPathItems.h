#pragma once
// Rows of the path panel's pen and guide-colour pickers (the type picker's
// row is shell::ui::CraftingPathTypeItem). Plain values, built once.
#include "document/CraftingEnumerations.h"

#include <QMetaType>
#include <QObject>
#include <QString>

namespace editor {

struct CraftingPathPenTypeItem {
    Q_GADGET
    Q_PROPERTY(QString Key MEMBER Key)
    Q_PROPERTY(float PenWidth MEMBER PenWidth)
    Q_PROPERTY(QString Text MEMBER Text)
public:
    QString Key;
    float PenWidth = 0;
    QString Text;
};

struct CraftingPathColorItem {
    Q_GADGET
    Q_PROPERTY(int Key READ KeyValue)
    Q_PROPERTY(QString Text MEMBER Text)
public:
    document::CraftingGuideColor Key = document::CraftingGuideColor::Red;
    QString Text;
    int KeyValue() const { return static_cast<int>(Key); }
};

} // namespace editor

Q_DECLARE_METATYPE(editor::CraftingPathPenTypeItem)
Q_DECLARE_METATYPE(editor::CraftingPathColorItem)
