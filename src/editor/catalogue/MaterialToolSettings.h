#pragma once
// How a material is worked: the blade, the forces and speeds of the three
// tools and their limits, which tools may work it ("yes"/"no" as the catalogue
// writes them) and the cutting force without a mat. The catalogue entry, a row
// of the material lists and what the send dialog receives all carry this one
// record, so a value read from the catalogue reaches the cutter unchanged.
#include <QString>

namespace editor {

struct MaterialToolSettings {
    QString BladeKey;
    int CutForce = 0;
    int CutSpeed = 0;
    int DebossForce = 0;
    int DebossSpeed = 0;
    int EngraveForce = 0;
    int EngraveSpeed = 0;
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
    QString AllowCut;
    QString AllowEngrave;
    QString AllowDeboss;
    int CutForceMatless = 0;
};

} // namespace editor
