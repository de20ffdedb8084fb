#include "shell/ui/ListViewExtensions.h"

namespace shell {
namespace {

// ListView.PositionMode values.
int PositionMode(std::optional<ScrollToPosition> position) {
    switch (position.value_or(ScrollToPosition::Start)) {
    case ScrollToPosition::MakeVisible: return 4;  // Contain
    case ScrollToPosition::Start: return 0;        // Beginning
    case ScrollToPosition::Center: return 1;
    case ScrollToPosition::End: return 2;
    }
    return 0;
}

} // namespace

ScrollToAttached::ScrollToAttached(QObject* view) : QObject(view) {}

void ScrollToAttached::setScrollTo(const QVariant& value) {
    if (value == m_value)
        return;
    m_value = value;
    emit scrollToChanged();
    ScrollHelper::ScrollTo(parent(), value);
}

void ScrollHelper::ScrollTo(QObject* element, const QVariant& value) {
    if (!element || !value.isValid() || value.isNull())
        return;
    int index = -1;
    int mode = PositionMode(std::nullopt);
    if (value.canConvert<CollectionViewScrollItem>()) {
        const auto item = value.value<CollectionViewScrollItem>();
        if (!item.ItemIndex)
            return;
        index = *item.ItemIndex;
        mode = PositionMode(item.ScrollPos);
    } else {
        bool ok = false;
        index = value.toInt(&ok);
        if (!ok)
            return;
    }
    QMetaObject::invokeMethod(element, "positionViewAtIndex", Q_ARG(int, index), Q_ARG(int, mode));
}

QVariant ListViewExtensions::GetScrollTo(QObject* view) {
    auto* attached = qobject_cast<ScrollToAttached*>(qmlAttachedPropertiesObject<ListViewExtensions>(view, false));
    return attached ? attached->scrollTo() : QVariant();
}

void ListViewExtensions::SetScrollTo(QObject* view, const QVariant& value) {
    if (auto* attached = qobject_cast<ScrollToAttached*>(qmlAttachedPropertiesObject<ListViewExtensions>(view, true)))
        attached->setScrollTo(value);
}

} // namespace shell
