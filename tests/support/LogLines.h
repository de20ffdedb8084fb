#pragma once
// The lines one logging category writes while this lives, debug ones too.
#include <QLoggingCategory>
#include <QString>
#include <QStringList>

namespace testing_support {

class LogLines {
public:
    explicit LogLines(const char* category) : m_category(QString::fromLatin1(category)) {
        s_self = this;
        QLoggingCategory::setFilterRules(m_category + QStringLiteral(".debug=true"));
        m_previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext& context, const QString& text) {
            if (s_self && s_self->m_category == QLatin1String(context.category))
                s_self->m_lines.append(text);
        });
    }
    ~LogLines() {
        qInstallMessageHandler(m_previous);
        QLoggingCategory::setFilterRules(QString());
        s_self = nullptr;
    }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    const QStringList& Lines() const { return m_lines; }

private:
    static inline LogLines* s_self = nullptr;
    QString m_category;
    QStringList m_lines;
    QtMessageHandler m_previous = nullptr;
};

} // namespace testing_support
