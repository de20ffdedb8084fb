#pragma once
// What the two search boxes share: `value` mirrors the entry's text, and every
// change of that text (typed, or coming from a new `value`) first stores it and
// then runs textChangedCommand with the text as its parameter, without asking
// canExecute. A `value` equal to the text it holds changes nothing; null
// counts as empty.
//
// QML: the entry calls TextChanged(text) on every text change.
// The commands take the text, never the control: view models read no items.
#include "shell/viewmodels/Command.h"

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace controls {

class SearchBoxBase : public QQuickItem {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString value READ Value WRITE SetValue NOTIFY valueChanged)
    Q_PROPERTY(shell::Command* textChangedCommand READ TextChangedCommand WRITE SetTextChangedCommand NOTIFY
                   textChangedCommandChanged)
public:
    using QQuickItem::QQuickItem;

    QString Value() const { return m_value; }
    void SetValue(const QString& value);
    shell::Command* TextChangedCommand() const { return m_textChangedCommand; }
    void SetTextChangedCommand(shell::Command* value);

    Q_INVOKABLE virtual void TextChanged(const QString& entryText);

signals:
    void valueChanged();
    void textChangedCommandChanged();

protected:
    void Run(shell::Command* command) const;

private:
    QString m_value;
    QPointer<shell::Command> m_textChangedCommand;
};

} // namespace controls
