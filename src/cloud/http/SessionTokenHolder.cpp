#include "cloud/http/SessionTokenHolder.h"

namespace cloud {

QString SessionTokenHolder::Token() const {
    QMutexLocker lock(&m_mutex);
    return m_token;
}

void SessionTokenHolder::SetToken(const QString& token) {
    QMutexLocker lock(&m_mutex);
    m_token = token;
}

QString SessionTokenHolder::AccountEmail() const {
    QMutexLocker lock(&m_mutex);
    return m_email;
}

void SessionTokenHolder::SetAccountEmail(const QString& email) {
    QMutexLocker lock(&m_mutex);
    m_email = email;
}

QString SessionTokenHolder::AccountId() const {
    QMutexLocker lock(&m_mutex);
    return m_accountId;
}

void SessionTokenHolder::SetAccountId(const QString& id) {
    QMutexLocker lock(&m_mutex);
    m_accountId = id;
}

void SessionTokenHolder::Clear() {
    QMutexLocker lock(&m_mutex);
    m_token.clear();
    m_email.clear();
    m_accountId.clear();
}

} // namespace cloud
