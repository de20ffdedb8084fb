#pragma once
// What the designs-and-shapes gallery hands back to the editor, and the
// navigation keys it comes under.
#include <QMetaType>
#include <QString>
#include <QStringList>

namespace editor {

inline constexpr const char* DesignsResultKey = "DesignsResultKey";
inline constexpr const char* ShapesResultKey = "ShapesResultKey";

// A copy of the chosen item, so it outlives the popup.
struct DesignAndShapeResult {
    QString PreviewImage;
    QString ItemName;
    QStringList SamplesPathData;
    bool ItemSelected = false;
};

} // namespace editor

Q_DECLARE_METATYPE(editor::DesignAndShapeResult)
