#pragma once
// Scrolls a file panel to the selected file's card. When selectedComparisonId
// changes, the first child of cardLayout ("FlexControl") whose ComparsionId
// equals it (exactly) is tested against the visible band of scrollView
// ("ScrollControl"): with t its position in the card layout, b = t + its
// height, s the scroll offset, h the view's height and e the heights of
// headerItems (the recent-files header above the cards), it is visible when
// t >= s - e and b <= s + h - e. A card not wholly visible gets a posted,
// animated scroll just far enough: a card whose top lies below the offset
// ends at the bottom edge, any other at the top edge. No selection, no
// matching card or no views: nothing happens.
//
// QML: a non-visual object the page places with its views;
// ScrollToSelectedFileBehavior { scrollView: scroll; cardLayout: flow;
// selectedComparisonId: vm.SelectedFile ? vm.SelectedFile.ComparsionId : "";
// headerItems: [header, recentLabel] }. A card names its id ComparsionId
// (C++) or comparsionId (QML, which cannot declare a capital name).
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QPropertyAnimation;

namespace controls {

class ScrollToSelectedFileBehavior : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* scrollView READ ScrollView WRITE SetScrollView NOTIFY scrollViewChanged)
    Q_PROPERTY(QQuickItem* cardLayout READ CardLayout WRITE SetCardLayout NOTIFY cardLayoutChanged)
    Q_PROPERTY(QString selectedComparisonId READ SelectedComparisonId WRITE SetSelectedComparisonId NOTIFY
                   selectedComparisonIdChanged)
    Q_PROPERTY(QVariantList headerItems READ HeaderItems WRITE SetHeaderItems NOTIFY headerItemsChanged)
public:
    static constexpr int ScrollMilliseconds = 250;

    using QObject::QObject;

    QQuickItem* ScrollView() const { return m_scrollView; }
    void SetScrollView(QQuickItem* value);
    QQuickItem* CardLayout() const { return m_cardLayout; }
    void SetCardLayout(QQuickItem* value);
    QString SelectedComparisonId() const { return m_selectedComparisonId; }
    void SetSelectedComparisonId(const QString& value);
    QVariantList HeaderItems() const { return m_headerItems; }
    void SetHeaderItems(const QVariantList& value);

    void CheckIfScrollToIsRequired();
    double GetExtraOffset() const;
    QQuickItem* GetSelectedItem() const;
    bool IsElementVisibleInView(const QQuickItem& element) const;

signals:
    void scrollViewChanged();
    void cardLayoutChanged();
    void selectedComparisonIdChanged();
    void headerItemsChanged();

private:
    QQuickItem* Flickable() const;
    void ScrollToElement(QQuickItem* card);

    QPointer<QQuickItem> m_scrollView;
    QPointer<QQuickItem> m_cardLayout;
    QString m_selectedComparisonId;
    QVariantList m_headerItems;
    double m_extraOffsetInScrollView = 0;
    QPointer<QPropertyAnimation> m_scroll;
};

} // namespace controls
