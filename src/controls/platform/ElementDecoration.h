#pragma once
// Attached decoration values any item can carry: ElementBorder.{backgroundColor,
// borderColor, cornerRadius} and ElementPadding.padding. Styles and layouts set
// them; nothing on the desktop reads them, so they change neither look nor layout.
#include <QColor>
#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace controls {

class ElementBorderAttached : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QColor backgroundColor MEMBER m_backgroundColor NOTIFY changed)
    Q_PROPERTY(QColor borderColor MEMBER m_borderColor NOTIFY changed)
    Q_PROPERTY(int cornerRadius MEMBER m_cornerRadius NOTIFY changed)
public:
    using QObject::QObject;
    QColor BackgroundColor() const { return m_backgroundColor; }
    QColor BorderColor() const { return m_borderColor; }
    int CornerRadius() const { return m_cornerRadius; }

signals:
    void changed();

private:
    QColor m_backgroundColor; // invalid: unset
    QColor m_borderColor;
    int m_cornerRadius = 0;
};

class ElementBorder : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Attached values only")
    QML_ATTACHED(controls::ElementBorderAttached)
public:
    static ElementBorderAttached* qmlAttachedProperties(QObject* target);
};

// A thickness: left, top, right, bottom. QML writes one value (all sides), two
// (horizontal, vertical) or four.
class ElementPaddingAttached : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QList<qreal> padding READ padding WRITE setPadding NOTIFY paddingChanged)
public:
    using QObject::QObject;
    QList<qreal> padding() const { return m_padding; }
    void setPadding(const QList<qreal>& padding);

signals:
    void paddingChanged();

private:
    QList<qreal> m_padding{0, 0, 0, 0};
};

class ElementPadding : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Attached values only")
    QML_ATTACHED(controls::ElementPaddingAttached)
public:
    static ElementPaddingAttached* qmlAttachedProperties(QObject* target);
    static QList<qreal> GetPadding(QObject* target);
    static void SetPadding(QObject* target, const QList<qreal>& padding);
};

} // namespace controls
