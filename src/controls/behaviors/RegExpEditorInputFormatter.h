#pragma once
// The input formatter of a multi-line editor (TextEdit, TextArea, CustomEditor).
#include "controls/behaviors/RegExpInputFormatter.h"

namespace controls {

class RegExpEditorInputFormatter : public controls::RegExpInputFormatter {
    Q_OBJECT
    QML_ELEMENT
public:
    using RegExpInputFormatter::RegExpInputFormatter;

protected:
    const char* TargetKind() const override { return "QQuickTextEdit"; }
};

} // namespace controls
