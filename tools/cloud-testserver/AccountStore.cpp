#include "AccountStore.h"

#include "JsonText.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QUuid>

namespace cloudtest {

namespace {

constexpr int kHashIterations = 10000;
constexpr const char* kFileName = "accounts.json";

QString randomBase64Url(int bytes) {
    QByteArray data(bytes, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(data.data()), bytes / 4);
    return QString::fromLatin1(data.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QString text(const nlohmann::json& object, const char* name) {
    const auto it = object.find(name);
    return it != object.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

} // namespace

AccountStore::AccountStore(QString dataFolder, std::function<qint64()> now) : m_dataFolder(std::move(dataFolder)) {
    SetClock(std::move(now));
    load();
}

void AccountStore::SetTokenLifetime(qint64 seconds) {
    QMutexLocker lock(&m_mutex);
    m_lifetime = seconds;
}

void AccountStore::SetClock(std::function<qint64()> now) {
    QMutexLocker lock(&m_mutex);
    m_now = now ? std::move(now) : std::function<qint64()>([] { return QDateTime::currentSecsSinceEpoch(); });
}

QString AccountStore::hash(const QString& password, const QString& salt) const {
    const QByteArray derived = QPasswordDigestor::deriveKeyPbkdf2(
        QCryptographicHash::Sha256, password.toUtf8(), QByteArray::fromBase64(salt.toLatin1()), kHashIterations, 32);
    return QString::fromLatin1(derived.toBase64());
}

QStringList AccountStore::Register(const QString& firstName, const QString& lastName, const QString& email,
                                   const QString& password, const QString& confirmPassword) {
    QStringList errors;
    if (firstName.trimmed().isEmpty())
        errors << QStringLiteral("IAM.Error.FirstName.Required");
    if (lastName.trimmed().isEmpty())
        errors << QStringLiteral("IAM.Error.LastName.Required");
    const QString address = email.trimmed();
    if (address.isEmpty() || !address.contains(QLatin1Char('@')) || address.startsWith(QLatin1Char('@')) ||
        address.endsWith(QLatin1Char('@')))
        errors << QStringLiteral("IAM.Error.Email.Invalid");
    if (password.size() < 6)
        errors << QStringLiteral("IAM.Error.Password.TooShort");
    if (password != confirmPassword)
        errors << QStringLiteral("IAM.Error.Password.Mismatch");
    QMutexLocker lock(&m_mutex);
    if (m_accounts.count(key(address)))
        errors << QStringLiteral("IAM.Error.Email.AlreadyInUse");
    if (!errors.isEmpty())
        return errors;

    Account account;
    account.id = m_nextId++;
    account.larkspurId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    account.securityStamp = QUuid::createUuid().toString(QUuid::WithoutBraces);
    account.email = address;
    account.firstName = firstName.trimmed();
    account.lastName = lastName.trimmed();
    account.salt = randomBase64Url(16);
    account.passwordHash = hash(password, account.salt);
    m_accounts[key(address)] = account;
    save();
    return {};
}

IssuedToken AccountStore::issue(const QString& email) {
    IssuedToken issued{randomBase64Url(32), m_lifetime};
    m_tokens[issued.token] = Token{key(email), m_now() + m_lifetime};
    return issued;
}

std::optional<IssuedToken> AccountStore::Login(const QString& email, const QString& password) {
    QMutexLocker lock(&m_mutex);
    const auto it = m_accounts.find(key(email));
    if (it == m_accounts.end() || hash(password, it->second.salt) != it->second.passwordHash)
        return std::nullopt;
    const IssuedToken issued = issue(email);
    save();
    return issued;
}

std::optional<IssuedToken> AccountStore::Renew(const QString& token) {
    QMutexLocker lock(&m_mutex);
    const auto it = m_tokens.find(token);
    if (token.isEmpty() || it == m_tokens.end() || it->second.expires < m_now())
        return std::nullopt;
    const QString email = it->second.email;
    m_tokens.erase(it);
    const IssuedToken issued = issue(email);
    save();
    return issued;
}

std::optional<Account> AccountStore::AccountFor(const QString& token) const {
    QMutexLocker lock(&m_mutex);
    const auto it = m_tokens.find(token);
    if (token.isEmpty() || it == m_tokens.end() || it->second.expires < m_now())
        return std::nullopt;
    const auto account = m_accounts.find(it->second.email);
    if (account == m_accounts.end())
        return std::nullopt;
    return account->second;
}

bool AccountStore::HasAccount(const QString& email) const {
    QMutexLocker lock(&m_mutex);
    return m_accounts.count(key(email)) != 0;
}

std::optional<Account> AccountStore::Find(const QString& email) const {
    QMutexLocker lock(&m_mutex);
    const auto it = m_accounts.find(key(email));
    if (it == m_accounts.end())
        return std::nullopt;
    return it->second;
}

bool AccountStore::Update(const QString& email, const std::function<void(Account&)>& change) {
    QMutexLocker lock(&m_mutex);
    const auto it = m_accounts.find(key(email));
    if (it == m_accounts.end())
        return false;
    change(it->second);
    save();
    return true;
}

void AccountStore::save() const {
    if (m_dataFolder.isEmpty())
        return;
    nlohmann::json accounts = nlohmann::json::array();
    for (const auto& [address, a] : m_accounts) {
        accounts.push_back({{"id", a.id}, {"larkspurId", Utf8(a.larkspurId)}, {"email", Utf8(a.email)},
                            {"firstName", Utf8(a.firstName)}, {"lastName", Utf8(a.lastName)},
                            {"securityStamp", Utf8(a.securityStamp)}, {"salt", Utf8(a.salt)},
                            {"passwordHash", Utf8(a.passwordHash)}, {"data", a.data}});
    }
    nlohmann::json tokens = nlohmann::json::array();
    for (const auto& [token, t] : m_tokens)
        tokens.push_back({{"token", Utf8(token)}, {"email", Utf8(t.email)}, {"expires", t.expires}});
    const nlohmann::json state{{"nextId", m_nextId}, {"accounts", accounts}, {"tokens", tokens}};

    QDir().mkpath(m_dataFolder);
    QSaveFile file(QDir(m_dataFolder).filePath(QLatin1String(kFileName)));
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(QByteArray::fromStdString(state.dump(1)));
    file.commit();
}

void AccountStore::load() {
    if (m_dataFolder.isEmpty())
        return;
    QFile file(QDir(m_dataFolder).filePath(QLatin1String(kFileName)));
    if (!file.open(QIODevice::ReadOnly))
        return;
    const nlohmann::json state = nlohmann::json::parse(file.readAll().toStdString(), nullptr, false);
    if (!state.is_object())
        return;
    m_nextId = state.value("nextId", qint64(1));
    for (const auto& item : state.value("accounts", nlohmann::json::array())) {
        Account a;
        a.id = item.value("id", qint64(0));
        a.larkspurId = text(item, "larkspurId");
        a.email = text(item, "email");
        a.firstName = text(item, "firstName");
        a.lastName = text(item, "lastName");
        a.securityStamp = text(item, "securityStamp");
        a.salt = text(item, "salt");
        a.passwordHash = text(item, "passwordHash");
        a.data = item.value("data", nlohmann::json::object());
        m_accounts[key(a.email)] = a;
    }
    for (const auto& item : state.value("tokens", nlohmann::json::array()))
        m_tokens[text(item, "token")] = Token{text(item, "email"), item.value("expires", qint64(0))};
}

} // namespace cloudtest
