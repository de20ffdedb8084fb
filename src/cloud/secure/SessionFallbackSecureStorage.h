#pragma once
// The secure storage as the application uses it: the keyring while it
// answers; once a keyring call fails (no session bus, no Secret Service, a
// keyring that does not answer), every entry lives in memory for the rest of
// the session, so the user can still sign in, and nothing is written anywhere
// else. The failed call itself is done in memory. Safe to call from any thread.
#include "cloud/ISecureStorage.h"

#include <QMap>
#include <QMutex>

#include <memory>

namespace cloud {

class SessionFallbackSecureStorage final : public ISecureStorage {
public:
    explicit SessionFallbackSecureStorage(std::shared_ptr<ISecureStorage> keyring);

    QCoro::Task<std::optional<QString>> GetAsync(QString key) override;
    QCoro::Task<> SetAsync(QString key, QString value) override;
    QCoro::Task<> SetManyAsync(QList<QPair<QString, QString>> entries) override;
    QCoro::Task<bool> RemoveAsync(QString key) override;
    QCoro::Task<> RemoveAllAsync() override;

    bool KeepsEntries() const override;
    bool TakeUnkeptNotice() override;
    // Why the keyring was given up; empty while it is used.
    QString Reason() const;

private:
    bool SessionOnly() const;
    void GiveUp(const char* what);

    std::shared_ptr<ISecureStorage> m_keyring;
    mutable QMutex m_mutex;
    bool m_sessionOnly = false;
    bool m_noticeTaken = false;
    QString m_reason;
    QMap<QString, QString> m_entries;
};

} // namespace cloud
