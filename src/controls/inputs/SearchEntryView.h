#pragma once
// The closable search field: its close glyph, always shown, empties `value`
// (the entry's text change runs textChangedCommand once when it held text)
// and then runs closeCommand with the (empty) text; what closing means is
// the page's. The magnifier glyph does nothing.
//
// QML: SearchEntryView.qml builds the look on SearchEntryViewCore; the glyph
// calls CloseButtonTapped().
#include "controls/inputs/SearchBoxBase.h"

#include <QtQml/qqmlregistration.h>

namespace controls {

class SearchEntryView : public controls::SearchBoxBase {
    Q_OBJECT
    QML_NAMED_ELEMENT(SearchEntryViewCore)
    Q_PROPERTY(shell::Command* closeCommand READ CloseCommand WRITE SetCloseCommand NOTIFY closeCommandChanged)
public:
    using SearchBoxBase::SearchBoxBase;

    shell::Command* CloseCommand() const { return m_closeCommand; }
    void SetCloseCommand(shell::Command* value);

    Q_INVOKABLE void CloseButtonTapped();

signals:
    void closeCommandChanged();

private:
    QPointer<shell::Command> m_closeCommand;
};

} // namespace controls
