#pragma once
// The base of the two input formatters: attached to a text view (`target`),
// it undoes every change whose new text has no match of `regExp` anywhere
// (case-sensitive, not anchored: a pattern that must cover the whole text
// anchors itself). An empty text is always kept. The pattern is read afresh
// at every change; an unset or invalid one keeps every text and warns once.
// The undo itself is not tested again, so restoring never loops.
//
// QML: the pattern is `regExp`, the view it is attached to `target`
// (RegExpEntryInputFormatter { target: field; regExp: "^[0-9]*$" }).
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace controls {

class RegExpInputFormatter : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QQuickItem* target READ Target WRITE SetTarget NOTIFY targetChanged)
    Q_PROPERTY(QString regExp READ RegExp WRITE SetRegExp NOTIFY regExpChanged)
public:
    using QObject::QObject;
    ~RegExpInputFormatter() override;

    QQuickItem* Target() const { return m_target; }
    void SetTarget(QQuickItem* target);
    QString RegExp() const { return m_regExp; }
    void SetRegExp(const QString& value);

signals:
    void targetChanged();
    void regExpChanged();

protected:
    // The Qt Quick class a target must derive from.
    virtual const char* TargetKind() const = 0;

private:
    void OnAttachedTo(QQuickItem* target);
    void OnDetachingFrom();
    Q_SLOT void OnTextChanged();
    bool Accepts(const QString& text);

    QPointer<QQuickItem> m_target;
    QMetaObject::Connection m_subscription;
    QString m_regExp;
    QString m_oldText;
    bool m_restoring = false;
    bool m_warned = false;
};

} // namespace controls
