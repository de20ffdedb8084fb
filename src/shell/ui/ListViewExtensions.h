#pragma once
// A bindable way for a view model to scroll a list: the attached property
// "scrollTo" (ListViewExtensions.scrollTo: vm.ScrollItem) positions the view
// at an index (an int, at the start) or at a CollectionViewScrollItem. It
// scrolls only when the value changes. CollectionViewExtensions is the same
// property under a second name.
#include "shell/ui/CollectionViewScrollItem.h"

#include <QObject>
#include <QVariant>
#include <QtQml/qqml.h>

namespace shell {

class ScrollToAttached : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QVariant scrollTo READ scrollTo WRITE setScrollTo NOTIFY scrollToChanged)
public:
    explicit ScrollToAttached(QObject* view);
    QVariant scrollTo() const { return m_value; }
    void setScrollTo(const QVariant& value);

signals:
    void scrollToChanged();

private:
    QVariant m_value;
};

namespace ScrollHelper {
// Positions the view (a ListView or GridView) at the value; an empty value does nothing.
void ScrollTo(QObject* element, const QVariant& value);
} // namespace ScrollHelper

class ListViewExtensions : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("An attached property only")
    QML_ATTACHED(ScrollToAttached)
public:
    static ScrollToAttached* qmlAttachedProperties(QObject* view) { return new ScrollToAttached(view); }
    static QVariant GetScrollTo(QObject* view);
    static void SetScrollTo(QObject* view, const QVariant& value);
};

class CollectionViewExtensions : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("An attached property only")
    QML_ATTACHED(ScrollToAttached)
public:
    static ScrollToAttached* qmlAttachedProperties(QObject* view) { return new ScrollToAttached(view); }
};

} // namespace shell
