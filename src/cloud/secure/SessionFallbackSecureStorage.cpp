#include "cloud/secure/SessionFallbackSecureStorage.h"

#include "cloud/SecureStorageException.h"

#include <QDebug>
#include <QMutexLocker>

namespace cloud {

// Each operation awaits the keyring as a named local (GCC 12 destroys
// temporaries of a co_await expression twice) and falls back on its error.

SessionFallbackSecureStorage::SessionFallbackSecureStorage(std::shared_ptr<ISecureStorage> keyring)
    : m_keyring(std::move(keyring)) {}

QCoro::Task<std::optional<QString>> SessionFallbackSecureStorage::GetAsync(QString key) {
    if (!SessionOnly()) {
        try {
            auto reading = m_keyring->GetAsync(key);
            std::optional<QString> value = co_await std::move(reading);
            co_return value;
        } catch (const SecureStorageException& error) {
            GiveUp(error.what());
        }
    }
    QMutexLocker lock(&m_mutex);
    const auto found = m_entries.constFind(key);
    co_return found == m_entries.cend() ? std::nullopt : std::optional<QString>(*found);
}

QCoro::Task<> SessionFallbackSecureStorage::SetAsync(QString key, QString value) {
    QList<QPair<QString, QString>> entries;
    entries.append({key, value});
    auto writing = SetManyAsync(std::move(entries));
    co_await std::move(writing);
}

QCoro::Task<> SessionFallbackSecureStorage::SetManyAsync(QList<QPair<QString, QString>> entries) {
    if (!SessionOnly()) {
        try {
            auto writing = m_keyring->SetManyAsync(entries);
            co_await std::move(writing);
            co_return;
        } catch (const SecureStorageException& error) {
            GiveUp(error.what());
        }
    }
    QMutexLocker lock(&m_mutex);
    for (const auto& [key, value] : entries)
        m_entries.insert(key, value);
}

QCoro::Task<bool> SessionFallbackSecureStorage::RemoveAsync(QString key) {
    if (!SessionOnly()) {
        try {
            auto removing = m_keyring->RemoveAsync(key);
            const bool existed = co_await std::move(removing);
            co_return existed;
        } catch (const SecureStorageException& error) {
            GiveUp(error.what());
        }
    }
    QMutexLocker lock(&m_mutex);
    co_return m_entries.remove(key) > 0;
}

QCoro::Task<> SessionFallbackSecureStorage::RemoveAllAsync() {
    if (!SessionOnly()) {
        try {
            auto clearing = m_keyring->RemoveAllAsync();
            co_await std::move(clearing);
            co_return;
        } catch (const SecureStorageException& error) {
            GiveUp(error.what());
        }
    }
    QMutexLocker lock(&m_mutex);
    m_entries.clear();
}

bool SessionFallbackSecureStorage::KeepsEntries() const { return !SessionOnly(); }

bool SessionFallbackSecureStorage::TakeUnkeptNotice() {
    QMutexLocker lock(&m_mutex);
    if (!m_sessionOnly || m_noticeTaken)
        return false;
    m_noticeTaken = true;
    return true;
}

QString SessionFallbackSecureStorage::Reason() const {
    QMutexLocker lock(&m_mutex);
    return m_reason;
}

bool SessionFallbackSecureStorage::SessionOnly() const {
    QMutexLocker lock(&m_mutex);
    return m_sessionOnly;
}

void SessionFallbackSecureStorage::GiveUp(const char* what) {
    QMutexLocker lock(&m_mutex);
    if (m_sessionOnly)
        return;
    m_sessionOnly = true;
    m_reason = QString::fromUtf8(what);
    // The message names the keyring's failure only, never an entry.
    qWarning().noquote() << "The sign-in is kept for this session only:" << m_reason;
}

} // namespace cloud
