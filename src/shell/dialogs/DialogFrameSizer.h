#pragma once
// Fits a dialog's frame to the page that hosts it: the page's size less an
// allowance of at least 60 at each edge (more where the frame's margin is
// larger), capped by the largest size the dialog allows. A frame's margins
// are its properties "leftMargin", "topMargin", "rightMargin" and
// "bottomMargin", else "margin", else 0.
//
// In QML: DialogFrameSizer { frame: dialog; maxFrameWidth: 528; maxFrameHeight: 691 }
// re-fits the frame whenever its page changes size; a dialog with a rule of
// its own leaves the maxima unset and follows pageResized().
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <cmath>

namespace shell {

class DialogFrameSizer : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* frame READ frame WRITE setFrame NOTIFY frameChanged)
    Q_PROPERTY(qreal maxFrameWidth READ maxFrameWidth WRITE setMaxFrameWidth NOTIFY maxFrameWidthChanged)
    Q_PROPERTY(qreal maxFrameHeight READ maxFrameHeight WRITE setMaxFrameHeight NOTIFY maxFrameHeightChanged)
    Q_PROPERTY(QQuickItem* page READ page NOTIFY pageChanged)
public:
    static constexpr double EdgeAllowance = 60;

    explicit DialogFrameSizer(QObject* parent = nullptr);

    // The nearest page above the item (never the item itself): a dialog's
    // backdrop or a view the navigation placed in one of its layers.
    Q_INVOKABLE static QQuickItem* FindPage(QQuickItem* item);
    // Page height less the two allowances, at least 0; NaN without a page.
    Q_INVOKABLE static double AvailableHeight(QQuickItem* frame);
    static double AvailableWidth(QQuickItem* frame);
    // Sets the width only when it differs from the frame's current one.
    Q_INVOKABLE static void OnSizeChangedWidth(QQuickItem* frame, double maxFrameWidth);
    // Sets the height on every call.
    Q_INVOKABLE static void OnSizeChangedHeight(QQuickItem* frame, double maxFrameHeight);

    QQuickItem* frame() const { return m_frame; }
    void setFrame(QQuickItem* frame);
    qreal maxFrameWidth() const { return m_maxWidth; }
    void setMaxFrameWidth(qreal value);
    qreal maxFrameHeight() const { return m_maxHeight; }
    void setMaxFrameHeight(qreal value);
    QQuickItem* page() const { return m_page; }

signals:
    void frameChanged();
    void maxFrameWidthChanged();
    void maxFrameHeightChanged();
    void pageChanged();
    // The hosting page was found or changed size; the frame is already fitted.
    void pageResized();

private:
    void FindPageAgain();
    void Fit();

    QPointer<QQuickItem> m_frame;
    QPointer<QQuickItem> m_page;
    qreal m_maxWidth = std::nan("");
    qreal m_maxHeight = std::nan("");
    QList<QMetaObject::Connection> m_watching;
};

} // namespace shell
