#pragma once
// The input formatter of a one-line entry (TextInput, TextField, CustomEntry).
#include "controls/behaviors/RegExpInputFormatter.h"

namespace controls {

class RegExpEntryInputFormatter : public controls::RegExpInputFormatter {
    Q_OBJECT
    QML_ELEMENT
public:
    using RegExpInputFormatter::RegExpInputFormatter;

protected:
    const char* TargetKind() const override { return "QQuickTextInput"; }
};

} // namespace controls
