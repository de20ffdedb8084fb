#pragma once
// What a user cannot see whole on a page: the shown texts, pictures and named
// controls that a clipping ancestor or the window's edge cuts, unless a
// scroll area between them scrolls them into view and shows its scroll bar;
// and the scroll areas that scroll without a scroll bar to say so.
#include <QQuickItem>
#include <QQuickWindow>
#include <QRectF>
#include <QStringList>

#include <cmath>

namespace testing_support {

namespace cut_off {

inline bool IsFlickable(const QQuickItem* item) { return item->inherits("QQuickFlickable"); }

// True when the scroll area moves its content in that direction.
inline bool Scrolls(const QQuickItem* flickable, bool vertical) {
    if (!flickable->property("interactive").toBool())
        return false;
    const qreal content = flickable->property(vertical ? "contentHeight" : "contentWidth").toReal();
    return content > (vertical ? flickable->height() : flickable->width()) + 0.5;
}

// A scroll bar among the area's own children (or its parent's, where a bar
// is drawn beside the area) that is drawn while at rest.
inline bool HasScrollBar(const QQuickItem* flickable) {
    QList<QQuickItem*> near = flickable->childItems();
    if (flickable->parentItem())
        near += flickable->parentItem()->childItems();
    for (const QQuickItem* child : near) {
        if (!child->inherits("QQuickScrollBar") || !child->isVisible())
            continue;
        const auto* handle = child->property("contentItem").value<QQuickItem*>();
        if (child->property("policy").toInt() == 2 /* AlwaysOn */ || (handle && handle->opacity() > 0))
            return true;
    }
    return false;
}

inline QString Name(const QQuickItem* item) {
    QString path;
    for (const QQuickItem* at = item; at; at = at->parentItem()) {
        if (!at->objectName().isEmpty()) {
            path = at->objectName() + (path.isEmpty() ? QString() : QStringLiteral("/") + path);
            if (path.count(QLatin1Char('/')) >= 2)
                break;
        }
    }
    return path.isEmpty() ? QString::fromLatin1(item->metaObject()->className()) : path;
}

// What a user reads or presses: shown text, a picture, a named control.
inline bool IsContent(const QQuickItem* item) {
    if (item->width() < 1 || item->height() < 1 || item->opacity() <= 0)
        return false;
    if (item->inherits("QQuickText"))
        return !item->property("text").toString().trimmed().isEmpty() && !item->property("truncated").toBool();
    if (item->inherits("QQuickImage"))
        return !item->property("source").toUrl().isEmpty();
    return !item->objectName().isEmpty() && item->inherits("QQuickControl");
}

// visible: the part of the scene where the item's content can be seen, with
// every scroll area on the way scrolled as far as it goes.
inline void Walk(QQuickItem* item, QRectF visible, QStringList& found) {
    if (!item->isVisible() || item->opacity() <= 0)
        return;
    const QRectF rect = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    if (IsContent(item)) {
        const QRectF shown = rect.intersected(visible);
        if (shown.width() < rect.width() - 1.5 || shown.height() < rect.height() - 1.5)
            found << QStringLiteral("%1 cut at (%2,%3 %4x%5)")
                         .arg(Name(item))
                         .arg(std::round(rect.x()))
                         .arg(std::round(rect.y()))
                         .arg(std::round(rect.width()))
                         .arg(std::round(rect.height()));
    }
    QRectF inner = item->clip() ? visible.intersected(rect) : visible;
    if (IsFlickable(item)) {
        const bool vertical = Scrolls(item, true), horizontal = Scrolls(item, false);
        if ((vertical || horizontal) && !HasScrollBar(item))
            found << Name(item) + QStringLiteral(" scrolls without a scroll bar");
        // Scrolled, the whole content passes through the area's shown part.
        const auto* content = item->property("contentItem").value<QQuickItem*>();
        if (content && (vertical || horizontal)) {
            const QRectF all = content->mapRectToScene(QRectF(0, 0, item->property("contentWidth").toReal(),
                                                              item->property("contentHeight").toReal()));
            if (vertical && inner.height() >= 1) {
                inner.setTop(std::min(inner.top(), all.top()));
                inner.setBottom(std::max(inner.bottom(), all.bottom()));
            }
            if (horizontal && inner.width() >= 1) {
                inner.setLeft(std::min(inner.left(), all.left()));
                inner.setRight(std::max(inner.right(), all.right()));
            }
        }
    }
    for (QQuickItem* child : item->childItems())
        Walk(child, inner, found);
}

} // namespace cut_off

// Every cut-off item of the window's content, one line each.
inline QStringList CutOffItems(QQuickWindow& window) {
    QStringList found;
    cut_off::Walk(window.contentItem(), QRectF(QPointF(0, 0), window.size()), found);
    return found;
}

} // namespace testing_support
