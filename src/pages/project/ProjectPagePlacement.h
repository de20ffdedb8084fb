#pragma once
// Where the project page puts its preview and its options: cells of a work
// area divided in three equal rows and three equal columns. A page taller than
// wide stacks the preview (top two rows) over the options (bottom row); any
// other, squares too, puts the preview in the left two columns and the options
// in the right one.
#include <QObject>
#include <QRect>
#include <QtQml/qqmlregistration.h>

namespace editor {

struct ProjectPagePlacement {
    // x and y: first column and row; width and height: the spans.
    QRect preview;
    QRect settings;

    bool operator==(const ProjectPagePlacement&) const = default;
};

ProjectPagePlacement PlaceProjectPage(double pageWidth, double pageHeight);

// The rule for QML, which applies the cells on every size change.
class ProjectPageLayout : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE QRect previewCell(double pageWidth, double pageHeight) const {
        return PlaceProjectPage(pageWidth, pageHeight).preview;
    }
    Q_INVOKABLE QRect settingsCell(double pageWidth, double pageHeight) const {
        return PlaceProjectPage(pageWidth, pageHeight).settings;
    }
};

} // namespace editor
