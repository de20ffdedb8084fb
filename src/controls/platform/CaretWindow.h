#pragma once
// A blinking caret drawn in a small window of its own over the item's place
// (`CaretWindow { anchors.fill: caret }`): on a hardware scene graph every
// change of the scene draws the whole window again, the drawing's tiles and
// every panel, so a blink there costs a frame of the whole page. Here a blink
// repaints the caret's few pixels alone. While blinking it covers the item
// with `color` when lit and `offColor` (what lies under the caret: the box's
// background) when not; the item itself stays as it is. Where it cannot
// stand in (a software scene graph, which redraws changed places only; no
// off colour given; a window system without child windows) `covering` stays
// false and the caller blinks the item itself.
#include <QColor>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class QQuickWindow;

namespace controls {

class CaretPatch;

class CaretWindow : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool blinking READ blinking WRITE setBlinking NOTIFY blinkingChanged)
    Q_PROPERTY(bool lit READ lit WRITE setLit NOTIFY litChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(QColor offColor READ offColor WRITE setOffColor NOTIFY offColorChanged)
    Q_PROPERTY(bool covering READ covering NOTIFY coveringChanged)
public:
    explicit CaretWindow(QQuickItem* parent = nullptr);
    ~CaretWindow() override;

    bool blinking() const { return m_blinking; }
    void setBlinking(bool blinking);
    bool lit() const { return m_lit; }
    void setLit(bool lit);
    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    QColor offColor() const { return m_offColor; }
    void setOffColor(const QColor& color);
    bool covering() const { return m_covering; }

    // Whether a window of this kind can carry a caret window.
    static bool CanCover(const QQuickWindow* window);

signals:
    void blinkingChanged();
    void litChanged();
    void colorChanged();
    void offColorChanged();
    void coveringChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData& data) override;

private:
    // Shows, places or hides the patch for the state now.
    void Follow();
    // The item's place in the window, cut by the clipping items above it.
    QRect PlaceInWindow() const;
    void SetCovering(bool covering);

    bool m_blinking = false;
    bool m_lit = true;
    bool m_covering = false;
    QColor m_color = Qt::black;
    QColor m_offColor;
    QPointer<QQuickWindow> m_window;
    QMetaObject::Connection m_frames;
    // A child of the window, which deletes it when it goes first.
    QPointer<CaretPatch> m_patch;
};

} // namespace controls
