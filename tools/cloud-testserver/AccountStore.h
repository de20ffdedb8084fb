#pragma once
// The local cloud's accounts and session tokens. Passwords are kept salted and
// hashed; tokens are 32 random bytes (base64url) with an expiry that is
// enforced; a renewal revokes the old token. Each account also carries a JSON
// object per service for the state later services keep. With a data folder
// every change is written atomically, so a restart keeps it all. Thread-safe.
#include <QMutex>
#include <QString>

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <optional>

namespace cloudtest {

struct Account {
    qint64 id = 0;
    QString larkspurId;
    QString email;
    QString firstName;
    QString lastName;
    QString securityStamp;
    QString salt;
    QString passwordHash;
    // Per-service state: service name -> whatever that service keeps.
    nlohmann::json data = nlohmann::json::object();
};

struct IssuedToken {
    QString token;
    qint64 lifetimeSeconds = 0;
};

class AccountStore {
public:
    static constexpr qint64 DefaultTokenLifetime = 30LL * 24 * 3600;
    // The one fixture account whose user record carries the staff mark.
    static inline const QString StaffEmail = QStringLiteral("staff@larkspur.test");
    static bool IsStaff(const Account& account) { return key(account.email) == key(StaffEmail); }

    // dataFolder empty: nothing is written. now: Unix seconds (tests set it).
    explicit AccountStore(QString dataFolder = {}, std::function<qint64()> now = {});

    void SetTokenLifetime(qint64 seconds);
    void SetClock(std::function<qint64()> now);

    // Error keys, empty when the account was created.
    QStringList Register(const QString& firstName, const QString& lastName, const QString& email,
                         const QString& password, const QString& confirmPassword);
    std::optional<IssuedToken> Login(const QString& email, const QString& password);
    // A new token for a valid one; the old one stops working.
    std::optional<IssuedToken> Renew(const QString& token);
    // The account of a token that is known and not expired.
    std::optional<Account> AccountFor(const QString& token) const;
    bool HasAccount(const QString& email) const;
    std::optional<Account> Find(const QString& email) const;
    // Runs change on the account's state and stores it; false without account.
    bool Update(const QString& email, const std::function<void(Account&)>& change);

private:
    struct Token {
        QString email;
        qint64 expires = 0;
    };

    IssuedToken issue(const QString& email);
    QString hash(const QString& password, const QString& salt) const;
    void load();
    void save() const;
    static QString key(const QString& email) { return email.trimmed().toLower(); }

    mutable QMutex m_mutex;
    QString m_dataFolder;
    std::function<qint64()> m_now;
    qint64 m_lifetime = DefaultTokenLifetime;
    qint64 m_nextId = 1;
    std::map<QString, Account> m_accounts; // by lower-case e-mail
    std::map<QString, Token> m_tokens;
};

} // namespace cloudtest
