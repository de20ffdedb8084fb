#pragma once
// One material of the catalogue: which tools may work it and with which
// blade, forces and speeds. Members missing from the catalogue keep the
// defaults below (100 for the six working forces and speeds, else 0 or null).
#include <QMetaType>
#include <QString>

#include <memory>

namespace shell {
class II18n;
} // namespace shell

namespace editor {

struct CraftingMaterialSettings {
    QString NameEn;
    QString NameKey;
    QString FamilyEn;
    QString FamilyKey;
    QString BladeKey;
    QString CutPasses;
    int CutForce = 100;
    int CutSpeed = 100;
    int DebossForce = 100;
    int DebossSpeed = 100;
    int EngraveForce = 100;
    int EngraveSpeed = 100;
    QString CutReverse;
    int DefaultSpeed = 0;
    int MinSpeed = 0;
    int MaxSpeed = 0;
    int MinForce = 0;
    int MaxForce = 0;
    int DebossMinForce = 0;
    int DebossMaxForce = 0;
    int DebossMinSpeed = 0;
    int DebossMaxSpeed = 0;
    int EngraveMinForce = 0;
    int EngraveMaxForce = 0;
    QString Allowcut;
    QString AllowEngrave;
    QString AllowDeboss;
    int CutForceMatless = 0;

    // Texts in the user's language, looked up through Localisation (the key
    // itself without one); an entry without a key shows its English member.
    QString Name() const;
    QString Family() const;

    // The service that read the entry hands over its localisation.
    std::shared_ptr<const shell::II18n> Localisation;
};

} // namespace editor

Q_DECLARE_METATYPE(editor::CraftingMaterialSettings)
