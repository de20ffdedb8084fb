#pragma once
// The search box with a clear glyph: the glyph shows while `value` holds any
// text (blanks too) and follows it one turn of the event loop later, as every
// update is posted. A tap on it empties `value` (the entry's text change runs
// the command once) and runs textChangedCommand once more.
//
// QML (SearchText.qml on SearchTextCore): clearButtonVisible is the glyph's
// state; the glyph calls ClearButtonTapped().
#include "controls/inputs/SearchBoxBase.h"

#include <QtQml/qqmlregistration.h>

namespace controls {

class SearchText : public controls::SearchBoxBase {
    Q_OBJECT
    QML_NAMED_ELEMENT(SearchTextCore)
    Q_PROPERTY(bool clearButtonVisible READ ClearButtonVisible NOTIFY clearButtonVisibleChanged)
public:
    using SearchBoxBase::SearchBoxBase;

    bool ClearButtonVisible() const { return m_clearButtonVisible; }

    void TextChanged(const QString& entryText) override;
    Q_INVOKABLE void ClearButtonTapped();
    Q_INVOKABLE void HideOrDisplayClearButton();

signals:
    void clearButtonVisibleChanged();

private:
    void PostHideOrDisplayClearButton();

    bool m_clearButtonVisible = false;
};

} // namespace controls
