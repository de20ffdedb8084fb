#pragma once
// Registers an image item with ImageFixBase while it is in a window:
// `Image { ImageRefresh.enabled: true }`. Its update reloads a source left in
// the error state (a thumbnail that failed while offline) and answers whether
// a source is set.
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class QQuickItem;
class QQuickWindow;

namespace controls {

class ImageRefreshAttached : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
public:
    explicit ImageRefreshAttached(QObject* target);
    ~ImageRefreshAttached() override;

    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);

    // Reloads an image in the error state; true when a source is set.
    static bool Update(QObject* image);

signals:
    void enabledChanged();

private:
    void Register();

    QPointer<QQuickItem> m_item;
    bool m_enabled = false;
};

class ImageRefresh : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Attached values only")
    QML_ATTACHED(controls::ImageRefreshAttached)
public:
    static ImageRefreshAttached* qmlAttachedProperties(QObject* target);
};

} // namespace controls
