#pragma once
// Hover tooltips for any item: `TooltipEffect.text` and `TooltipEffect.position`
// (Bottom 0, Right 1, Left 2, Top 3). An item with a text gets one tooltip,
// shown while the pointer rests on it, at that side, with the latest text;
// an empty text or a position outside 0 to 3 shows none.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQuickItem;

namespace controls {

class TooltipEffectAttached : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(int position READ position WRITE setPosition NOTIFY positionChanged)
    // The tooltip popup once made (a ToolTip), for tests and styling.
    Q_PROPERTY(QObject* toolTip READ toolTip NOTIFY toolTipChanged)
public:
    explicit TooltipEffectAttached(QObject* target);

    QString text() const { return m_text; }
    void setText(const QString& text);
    int position() const { return m_position; }
    void setPosition(int position);
    QObject* toolTip() const { return m_toolTip; }

    bool Shows() const;

signals:
    void textChanged();
    void positionChanged();
    void toolTipChanged();

private slots:
    void OnHoveredChanged();

private:
    void Update();
    void WatchHover();
    QObject* Make(const QByteArray& qml, bool asItemChild);
    bool MakeToolTip();

    QPointer<QQuickItem> m_item;
    QPointer<QObject> m_toolTip;
    QPointer<QObject> m_hover; // a HoverHandler on the item
    QString m_text;
    int m_position = 0;
    bool m_hovered = false;
};

class TooltipEffect : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Attached values only")
    QML_ATTACHED(controls::TooltipEffectAttached)
public:
    enum TooltipPosition { Bottom = 0, Right = 1, Left = 2, Top = 3 };
    Q_ENUM(TooltipPosition)

    static TooltipEffectAttached* qmlAttachedProperties(QObject* target);
};

} // namespace controls
