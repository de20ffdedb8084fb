#include "controls/behaviors/ScrollToSelectedFileBehavior.h"

#include <QPropertyAnimation>

#include <algorithm>

namespace controls {
namespace {

QString ComparisonIdOf(const QQuickItem* card) {
    const QVariant id = card->property("ComparsionId");
    return id.isValid() ? id.toString() : card->property("comparsionId").toString();
}

} // namespace

void ScrollToSelectedFileBehavior::SetScrollView(QQuickItem* value) {
    if (value == m_scrollView)
        return;
    m_scrollView = value;
    emit scrollViewChanged();
}

void ScrollToSelectedFileBehavior::SetCardLayout(QQuickItem* value) {
    if (value == m_cardLayout)
        return;
    m_cardLayout = value;
    emit cardLayoutChanged();
}

void ScrollToSelectedFileBehavior::SetSelectedComparisonId(const QString& value) {
    if (value == m_selectedComparisonId)
        return;
    m_selectedComparisonId = value;
    emit selectedComparisonIdChanged();
    CheckIfScrollToIsRequired();
}

void ScrollToSelectedFileBehavior::SetHeaderItems(const QVariantList& value) {
    if (value == m_headerItems)
        return;
    m_headerItems = value;
    emit headerItemsChanged();
}

QQuickItem* ScrollToSelectedFileBehavior::Flickable() const {
    if (!m_scrollView)
        return nullptr;
    if (m_scrollView->inherits("QQuickFlickable"))
        return m_scrollView;
    // A ScrollView scrolls through the Flickable it holds.
    auto* inner = m_scrollView->property("contentItem").value<QQuickItem*>();
    return inner && inner->inherits("QQuickFlickable") ? inner : nullptr;
}

void ScrollToSelectedFileBehavior::CheckIfScrollToIsRequired() {
    if (!m_cardLayout || !Flickable())
        return;
    m_extraOffsetInScrollView = GetExtraOffset();
    QQuickItem* card = GetSelectedItem();
    if (card && !IsElementVisibleInView(*card))
        ScrollToElement(card);
}

double ScrollToSelectedFileBehavior::GetExtraOffset() const {
    double offset = 0;
    for (const QVariant& item : m_headerItems) {
        if (const auto* header = item.value<QQuickItem*>())
            offset += header->height();
    }
    return offset;
}

QQuickItem* ScrollToSelectedFileBehavior::GetSelectedItem() const {
    if (!m_cardLayout || m_selectedComparisonId.isEmpty())
        return nullptr;
    const QList<QQuickItem*> children = m_cardLayout->childItems();
    const auto found = std::find_if(children.begin(), children.end(), [this](const QQuickItem* child) {
        return ComparisonIdOf(child) == m_selectedComparisonId;
    });
    return found == children.end() ? nullptr : *found;
}

bool ScrollToSelectedFileBehavior::IsElementVisibleInView(const QQuickItem& element) const {
    const double t = element.y();
    const double b = t + element.height();
    const double s = Flickable()->property("contentY").toDouble();
    const double h = m_scrollView->height();
    const double e = m_extraOffsetInScrollView;
    return b <= s + h - e && t >= s - e;
}

void ScrollToSelectedFileBehavior::ScrollToElement(QQuickItem* card) {
    QMetaObject::invokeMethod(
        this,
        [this, card = QPointer<QQuickItem>(card), layout = QPointer<QQuickItem>(m_cardLayout)] {
            QQuickItem* flickable = Flickable();
            if (!card || !layout || card->parentItem() != layout || !flickable)
                return;
            auto* content = flickable->property("contentItem").value<QQuickItem*>();
            const double top = card->mapToItem(content, QPointF()).y();
            const double bottom = top + card->height();
            const double offset = flickable->property("contentY").toDouble();
            const double height = flickable->height();
            if (top >= offset && bottom <= offset + height)
                return;
            const double target = top > offset ? bottom - height : top;
            const double last = std::max(0.0, flickable->property("contentHeight").toDouble() - height);
            if (m_scroll)
                m_scroll->stop();
            m_scroll = new QPropertyAnimation(flickable, "contentY", this);
            m_scroll->setDuration(ScrollMilliseconds);
            m_scroll->setEasingCurve(QEasingCurve::OutCubic);
            m_scroll->setEndValue(std::clamp(target, 0.0, last));
            m_scroll->start(QAbstractAnimation::DeleteWhenStopped);
        },
        Qt::QueuedConnection);
}

} // namespace controls
