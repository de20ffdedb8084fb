#pragma once
// The vault grid's scroll rules as plain arithmetic the view calls: the first
// scroll event after a width change only records the width; a downward
// scroll ending within 10 units of the end asks for the next page; the
// selected card's row goes to the top after a size change, within the content.
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace pages {

class VaultFilesScroll : public QObject {
    Q_OBJECT
    QML_ELEMENT
public:
    static constexpr int EndMargin = 10;

    using QObject::QObject;

    // One scroll event of the grid; true when it asks for the next page.
    Q_INVOKABLE bool Scrolled(double contentY, double contentHeight, double viewHeight, double viewWidth);
    // The scroll offset that brings a card whose top is cardTop to the top.
    Q_INVOKABLE static double OffsetToShow(double cardTop, double contentHeight, double viewHeight);

    int LastYScroll() const { return m_lastYScroll; }

private:
    int m_lastYScroll = 0;
    double m_scrollViewWidth = 0;
};

} // namespace pages
