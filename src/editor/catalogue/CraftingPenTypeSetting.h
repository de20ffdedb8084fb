#pragma once
// One pen of the catalogue: how wide it draws and with which force and speed.
// Members missing from the catalogue are 0 or null.
#include <QMetaType>
#include <QString>

#include <memory>

namespace shell {
class II18n;
} // namespace shell

namespace editor {

struct CraftingPenTypeSetting {
    QString NameEn;
    QString NameKey;
    float Width = 0;
    int Force = 0;
    int Speed = 0;
    int MinForce = 0;
    int MaxForce = 0;
    int MinSpeed = 0;
    int MaxSpeed = 0;

    // The pen's name in the user's language (see CraftingMaterialSettings::Name).
    QString Name() const;

    std::shared_ptr<const shell::II18n> Localisation;
};

} // namespace editor

Q_DECLARE_METATYPE(editor::CraftingPenTypeSetting)
