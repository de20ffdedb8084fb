#pragma once
// The entry a user picked among the samples or shapes, as the editor
// receives it, and the navigation keys it arrives under.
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
