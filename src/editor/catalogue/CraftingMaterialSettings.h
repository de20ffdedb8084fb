#pragma once
// One material of the catalogue: which tools may work it and with which
// blade, forces and speeds. Members missing from the catalogue keep the
// defaults below (100 for the six working forces and speeds, else 0 or null).
#include "editor/catalogue/MaterialToolSettings.h"

#include <QMetaType>
#include <QString>

#include <memory>

namespace shell {
class II18n;
} // namespace shell

namespace editor {

struct CraftingMaterialSettings : MaterialToolSettings {
    CraftingMaterialSettings() { CutForce = CutSpeed = DebossForce = DebossSpeed = EngraveForce = EngraveSpeed = 100; }

    QString NameEn;
    QString NameKey;
    QString FamilyEn;
    QString FamilyKey;
    QString CutPasses;

    // Texts in the user's language, looked up through Localisation (the key
    // itself without one); an entry without a key shows its English member.
    QString Name() const;
    QString Family() const;

    // The service that read the entry hands over its localisation.
    std::shared_ptr<const shell::II18n> Localisation;
};

} // namespace editor

Q_DECLARE_METATYPE(editor::CraftingMaterialSettings)
