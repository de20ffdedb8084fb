#pragma once
// One row of the path-type list: the type and its shown text.
#include "document/CraftingEnumerations.h"

#include <QMetaType>
#include <QObject>
#include <QString>

namespace shell::ui {

struct CraftingPathTypeItem {
    Q_GADGET
    Q_PROPERTY(document::CraftingPathType Key MEMBER Key)
    Q_PROPERTY(QString Text MEMBER Text)
public:
    document::CraftingPathType Key = document::CraftingPathType::cut;
    QString Text;
};

} // namespace shell::ui

Q_DECLARE_METATYPE(shell::ui::CraftingPathTypeItem)
