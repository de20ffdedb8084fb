#pragma once
// A refused registration: the service's error keys (language keys), or the
// one key "IAM_unable_to_signup_now" when no readable answer came.
#include <QStringList>

#include <stdexcept>

namespace cloud {

class ApiErrorsException : public std::runtime_error {
public:
    explicit ApiErrorsException(QStringList errors)
        : std::runtime_error("One or more errors occurred."), m_errors(std::move(errors)) {}

    const QStringList& Errors() const { return m_errors; }

    static inline const QString UnableToSignUpNow = QStringLiteral("IAM_unable_to_signup_now");

private:
    QStringList m_errors;
};

class NotImplementedException : public std::logic_error {
public:
    explicit NotImplementedException(const char* what) : std::logic_error(what) {}
};

} // namespace cloud
