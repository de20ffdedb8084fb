#pragma once
// The cut border asked for around an inserted picture or a selection: what the
// insert-image wizard and the add-border popup hand back to the editor.
#include <QColor>
#include <QMetaType>

namespace editor {

struct CraftingBorderSettings {
    // Material colour of the border path.
    QColor MaterialColor = QColor(255, 255, 255);
    // Distance of the border from the artwork.
    double AddBorderMarginInMm = 0;
    // Inner holes get no border of their own.
    bool ExcludeHolesSwitch = false;
    // The border is grouped with its source.
    bool IsAddborderGroupedToggled = false;
    // Round (true) or sharp (false) corners.
    bool IsRoundCornerSelected = true;

    friend bool operator==(const CraftingBorderSettings&, const CraftingBorderSettings&) = default;
};

} // namespace editor

Q_DECLARE_METATYPE(editor::CraftingBorderSettings)
