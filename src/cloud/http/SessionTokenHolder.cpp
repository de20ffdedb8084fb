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
    std::function<void(const QString&)> known;
    {
        QMutexLocker lock(&m_mutex);
        if (!id.isEmpty() && id != m_accountId)
            known = m_accountKnown;
        m_accountId = id;
    }
    // Outside the lock: the listener may read the session.
    if (known)
        known(id);
}

void SessionTokenHolder::OnAccountKnown(std::function<void(const QString&)> known) {
    QMutexLocker lock(&m_mutex);
    m_accountKnown = std::move(known);
}

void SessionTokenHolder::Clear() {
    QMutexLocker lock(&m_mutex);
    m_token.clear();
    m_email.clear();
    m_accountId.clear();
}

} // namespace cloud
