#include "controls/behaviors/RegExpInputFormatter.h"

#include <QLoggingCategory>
#include <QRegularExpression>

#include <algorithm>

namespace controls {
namespace {

Q_LOGGING_CATEGORY(lcFormatter, "stitchwork.controls.formatter")

QString TextOf(const QQuickItem* item) { return item->property("text").toString(); }

} // namespace

RegExpInputFormatter::~RegExpInputFormatter() { OnDetachingFrom(); }

void RegExpInputFormatter::SetTarget(QQuickItem* target) {
    if (target == m_target)
        return;
    OnDetachingFrom();
    if (target)
        OnAttachedTo(target);
    emit targetChanged();
}

void RegExpInputFormatter::SetRegExp(const QString& value) {
    if (value == m_regExp && value.isNull() == m_regExp.isNull())
        return;
    m_regExp = value;
    m_warned = false;
    emit regExpChanged();
}

void RegExpInputFormatter::OnAttachedTo(QQuickItem* target) {
    if (!target->inherits(TargetKind())) {
        qCWarning(lcFormatter) << metaObject()->className() << "attaches to a" << TargetKind() << "only, not to"
                               << target->metaObject()->className();
        return;
    }
    m_target = target;
    m_oldText = TextOf(target);
    m_subscription = connect(target, SIGNAL(textChanged()), this, SLOT(OnTextChanged()));
}

void RegExpInputFormatter::OnDetachingFrom() {
    disconnect(m_subscription);
    m_target = nullptr;
}

bool RegExpInputFormatter::Accepts(const QString& text) {
    if (text.isEmpty())
        return true;
    const QRegularExpression pattern(m_regExp);
    if (m_regExp.isNull() || !pattern.isValid()) {
        if (!m_warned)
            qCWarning(lcFormatter) << "No valid pattern (" << m_regExp << "): every text is kept";
        m_warned = true;
        return true;
    }
    return pattern.match(text).hasMatch();
}

void RegExpInputFormatter::OnTextChanged() {
    if (!m_target)
        return;
    const QString text = TextOf(m_target);
    if (m_restoring || Accepts(text)) {
        m_oldText = text;
        return;
    }
    // The caret stays where the undone edit began, not where setting a text puts it.
    const int caret = m_target->property("cursorPosition").toInt() - int(text.size() - m_oldText.size());
    m_restoring = true;
    m_target->setProperty("text", m_oldText);
    m_target->setProperty("cursorPosition", std::clamp(caret, 0, int(m_oldText.size())));
    m_restoring = false;
}

} // namespace controls
