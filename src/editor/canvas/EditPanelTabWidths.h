#pragma once
// How the tabs of the multiple-selection page share the right panel: each tab
// gets an equal, unrounded share of the width inside the nearest right panel's
// content grid (the panel's width less the grid's left and right padding), or
// of 232 when the bar stands in no right panel, or in one whose content is no
// grid. A farther right panel is never asked. A tab already at the share is
// left alone, so the size report that the assignments cause assigns nothing.
//
// The right panel is the QML type CraftingRightPanel; it names its content in
// its property contentGrid, and a content is a grid when it carries
// leftPadding and rightPadding.
#include <QObject>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace editor {

class EditPanelTabWidths : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static constexpr double kOutsidePanelWidth = 232;

    // The width the tabs share, walking up from the bar's frame.
    Q_INVOKABLE double frameWidth(QQuickItem* frame) const { return FrameWidth(frame); }
    // Sets the share on every tab of the row whose width differs; returns how many it set.
    Q_INVOKABLE int shareWidths(QQuickItem* row, double frameWidth) const { return ShareWidths(row, frameWidth); }

    static double FrameWidth(const QQuickItem* frame);
    static int ShareWidths(QQuickItem* row, double frameWidth);
    static bool IsRightPanel(const QObject* item);
};

} // namespace editor
