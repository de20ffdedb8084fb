#include "controls/help/HelpView.h"

#include <QMouseEvent>
#include <QQuickWindow>
#include <QTouchEvent>
#include <QtQml/qqml.h>

#include <deque>

namespace controls {

void HelpViewAttached::SetTopic(const QString& topic) {
    if (topic == m_topic)
        return;
    m_topic = topic;
    emit topicChanged();
}

void HelpViewAttached::SetHint(const QString& hint) {
    if (hint == m_hint)
        return;
    m_hint = hint;
    emit hintChanged();
}

HelpView::HelpView(QQuickItem* parent) : QQuickItem(parent) {
    MakeSanitizer(1.0);
    setAcceptedMouseButtons(Qt::AllButtons);
    setAcceptTouchEvents(true);
    OnIsInHelpMode();
}

HelpView::~HelpView() = default;

HelpViewAttached* HelpView::qmlAttachedProperties(QObject* object) { return new HelpViewAttached(object); }

void HelpView::SetSearchElement(QQuickItem* element) {
    if (element == m_searchElement)
        return;
    m_searchElement = element;
    emit searchElementChanged();
}

void HelpView::SetHelpCommand(shell::Command* command) {
    if (command == m_helpCommand)
        return;
    m_helpCommand = command;
    emit helpCommandChanged();
}

void HelpView::SetIsInHelpMode(bool value) {
    if (value == m_isInHelpMode)
        return;
    m_isInHelpMode = value;
    OnIsInHelpMode();
    emit isInHelpModeChanged();
}

void HelpView::OnIsInHelpMode() {
    // Hidden and disabled, the overlay takes no input at all.
    setVisible(m_isInHelpMode);
    setEnabled(m_isInHelpMode);
}

void HelpView::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickItem::itemChange(change, value);
    if (change == ItemParentHasChanged)
        OnIsInHelpMode();
    if (change == ItemSceneChange && value.window)
        MakeSanitizer(value.window->effectiveDevicePixelRatio());
    if (change == ItemDevicePixelRatioHasChanged)
        MakeSanitizer(DevicePixelRatio());
}

void HelpView::MakeSanitizer(double devicePixelRatio) {
    // The tap tolerance is a distance on the screen, so it follows the ratio.
    if (m_tes && devicePixelRatio == m_sanitizerRatio)
        return;
    m_sanitizerRatio = devicePixelRatio;
    m_tes = std::make_unique<geometry::TouchEventsSanitizer>(devicePixelRatio);
    m_tes->CanvasViewDrawCoordToDocument = [](gfx::Point point) { return point; };
    m_tes->OnFirstTouchMovedEvent = [this](geometry::TouchEventsSanitizer&,
                                           const std::vector<geometry::TouchPointsVector>& points) {
        if (!points.empty())
            m_firstMovePoint = points.front().ptDocument;
    };
    m_tes->OnOneFingerEnd = [this](geometry::TouchEventsSanitizer&) { m_pendingTap = m_firstMovePoint; };
    m_tes->OnOneFingerTap = [this](geometry::TouchEventsSanitizer&, const geometry::TouchPointsVector& point) {
        m_pendingTap = point.ptView;
    };
}

double HelpView::DevicePixelRatio() const { return window() ? window()->effectiveDevicePixelRatio() : 1.0; }

void HelpView::Deliver(std::int64_t id, geometry::TouchActionType action, QPointF position) {
    const double ratio = DevicePixelRatio();
    geometry::TouchEvent event;
    event.Id = id;
    event.ActionType = action;
    event.Location = {static_cast<float>(position.x() * ratio), static_cast<float>(position.y() * ratio)};
    m_pendingTap.reset();
    m_tes->OnTouch(event);
    if (!m_pendingTap)
        return;
    const gfx::Point tap = *m_pendingTap;
    m_pendingTap.reset();
    // Last: the command may end help mode or the page with this overlay.
    HandleTap(tap.x, tap.y);
}

void HelpView::mousePressEvent(QMouseEvent* event) {
    // Every press is taken, also one no tap comes of: nothing falls through.
    event->accept();
    if (event->button() == Qt::LeftButton)
        Deliver(0, geometry::TouchActionType::Pressed, event->position());
}

void HelpView::mouseMoveEvent(QMouseEvent* event) {
    // Moves come only while the overlay holds the press.
    Deliver(0, geometry::TouchActionType::Moved, event->position());
}

void HelpView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        Deliver(0, geometry::TouchActionType::Released, event->position());
}

void HelpView::mouseUngrabEvent() { Deliver(0, geometry::TouchActionType::Cancelled, {}); }

void HelpView::touchEvent(QTouchEvent* event) {
    event->accept();
    for (const QEventPoint& point : event->points()) {
        // Touch points follow the mouse's pointer 0.
        const std::int64_t id = point.id() + 1;
        switch (point.state()) {
        case QEventPoint::Pressed: Deliver(id, geometry::TouchActionType::Pressed, point.position()); break;
        case QEventPoint::Updated: Deliver(id, geometry::TouchActionType::Moved, point.position()); break;
        case QEventPoint::Released: Deliver(id, geometry::TouchActionType::Released, point.position()); break;
        default: break;
        }
        // A tap may have ended help mode; the rest of the event is not ours.
        if (!isVisible())
            return;
    }
}

void HelpView::touchUngrabEvent() { Deliver(1, geometry::TouchActionType::Cancelled, {}); }

void HelpView::SetID(QObject* element, const QString& topic) {
    if (auto* attached = qobject_cast<HelpViewAttached*>(qmlAttachedPropertiesObject<HelpView>(element, true)))
        attached->SetTopic(topic);
}

QString HelpView::GetID(const QObject* element) {
    auto* attached = qobject_cast<HelpViewAttached*>(qmlAttachedPropertiesObject<HelpView>(element, false));
    return attached ? attached->Topic() : QString();
}

void HelpView::SetHint(QObject* element, const QString& hint) {
    if (auto* attached = qobject_cast<HelpViewAttached*>(qmlAttachedPropertiesObject<HelpView>(element, true)))
        attached->SetHint(hint);
}

QString HelpView::GetHint(const QObject* element) {
    auto* attached = qobject_cast<HelpViewAttached*>(qmlAttachedPropertiesObject<HelpView>(element, false));
    return attached ? attached->Hint() : QString();
}

QPointF HelpView::GetScreenCoords(const QQuickItem* item, double x, double y) {
    return item ? item->mapToScene(QPointF(x, y)) : QPointF(x, y);
}

void HelpView::HandleTap(float viewX, float viewY) {
    const double ratio = DevicePixelRatio();
    const QPointF scene = GetScreenCoords(this, viewX / ratio, viewY / ratio);
    if (!m_searchElement)
        return;
    const QPointer<shell::Command> command = m_helpCommand;
    std::deque<QQuickItem*> queue{m_searchElement.data()};
    while (!queue.empty()) {
        QQuickItem* item = queue.front();
        queue.pop_front();
        if (!item->isVisible())
            continue; // with everything below it
        const QString topic = GetID(item);
        if (!topic.isEmpty()) {
            // The item's bounds in the scene, tested in its own coordinates so
            // scrolling, scaling and turning all count.
            const QPointF local = item->mapFromScene(scene);
            const bool inside =
                local.x() >= 0 && local.x() < item->width() && local.y() >= 0 && local.y() < item->height();
            if (inside && command && command->canExecute(topic)) {
                command->execute(topic);
                return;
            }
        }
        const QList<QQuickItem*> children = item->childItems();
        queue.insert(queue.end(), children.begin(), children.end());
    }
}

} // namespace controls
