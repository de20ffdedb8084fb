#include "ImageRefresh.h"

#include "ImageFixBase.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QUrl>

namespace controls {
namespace {

constexpr int imageError = 3; // Image.Error

} // namespace

ImageRefreshAttached::ImageRefreshAttached(QObject* target)
    : QObject(target), m_item(qobject_cast<QQuickItem*>(target)) {
    if (m_item)
        connect(m_item, &QQuickItem::windowChanged, this, &ImageRefreshAttached::Register);
}

ImageRefreshAttached::~ImageRefreshAttached() {
    if (m_item)
        ImageFixBase::Instance().Remove(m_item);
}

void ImageRefreshAttached::setEnabled(bool enabled) {
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    Register();
    emit enabledChanged();
}

void ImageRefreshAttached::Register() {
    if (!m_item)
        return;
    // Like a platform view: registered while the item is shown in a window.
    if (m_enabled && m_item->window()) {
        QPointer<QQuickItem> item = m_item;
        ImageFixBase::Instance().Add(m_item, [item] { return !item || Update(item); });
    } else {
        ImageFixBase::Instance().Remove(m_item);
    }
}

bool ImageRefreshAttached::Update(QObject* image) {
    const QUrl source = image->property("source").toUrl();
    if (source.isEmpty())
        return false;
    if (image->property("status").toInt() == imageError) {
        // The same address again would be ignored: clear it first.
        image->setProperty("source", QUrl());
        image->setProperty("source", source);
    }
    return true;
}

ImageRefreshAttached* ImageRefresh::qmlAttachedProperties(QObject* target) { return new ImageRefreshAttached(target); }

} // namespace controls
