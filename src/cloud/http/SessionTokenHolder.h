#pragma once
// The session as every cloud client sees it: the token (and the signed-in
// account's e-mail, which reports scrub like the token, and its account id,
// which the project store writes into sidecars). Each client reads it
// per request and builds its session headers from it, so a request goes out
// with either the old token or the new one, never a mix. Thread-safe: the
// message channel reads it from its own thread.
#include <QMutex>
#include <QString>

#include <functional>

namespace cloud {

class SessionTokenHolder {
public:
    QString Token() const;
    void SetToken(const QString& token);

    QString AccountEmail() const;
    void SetAccountEmail(const QString& email);

    // The signed-in account's LarkspurId; empty while unknown.
    QString AccountId() const;
    void SetAccountId(const QString& id);
    // Told each account id that becomes known, on the thread that sets it
    // (the project store notes who signed in last).
    void OnAccountKnown(std::function<void(const QString&)> known);

    void Clear();

private:
    mutable QMutex m_mutex;
    QString m_token;
    QString m_email;
    QString m_accountId;
    std::function<void(const QString&)> m_accountKnown;
};

} // namespace cloud
