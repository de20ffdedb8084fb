#pragma once
// The backdrop of one open dialog: a mask over everything below that keeps
// input from the page underneath, with the dialog's view centred on it. A tap
// on the mask outside the view is reported; whether it closes is the caller's.
#include <QColor>
#include <QPointer>
#include <QQuickItem>

namespace shell {

class DialogHost : public QQuickItem {
    Q_OBJECT
public:
    explicit DialogHost(QQuickItem* parent = nullptr);
    ~DialogHost() override;

    void setMaskColor(const QColor& color);
    QColor maskColor() const { return m_mask; }
    void setView(QQuickItem* view);
    QQuickItem* view() const { return m_view; }

signals:
    void backdropTapped();

protected:
    QSGNode* updatePaintNode(QSGNode* node, UpdatePaintNodeData*) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void touchEvent(QTouchEvent* event) override;

private:
    void Centre();
    bool OutsideView(QPointF position) const;

    QColor m_mask;
    QPointer<QQuickItem> m_view;
    bool m_pressedOutside = false;
};

} // namespace shell
