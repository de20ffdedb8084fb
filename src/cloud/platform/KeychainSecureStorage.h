#pragma once
// Secure storage in the desktop keyring (Secret Service through QtKeychain).
// All entries live as one JSON object in one keyring item, so removing all is
// one delete and related entries always change together. The map is cached
// after the first read; each operation runs its read, change and write under
// one lock, so concurrent writes never lose each other. Calls from other
// threads are carried to the thread that owns this object (its keyring jobs
// need that thread's event loop); the calling thread needs an event loop too.
// There is no plain-text fallback: without a keyring every call fails, also a
// call the keyring does not answer in time (a keyring that never answers would
// hold every caller, start-up included).
#include "cloud/ISecureStorage.h"
#include "core/AsyncLock.h"

#include <QMap>
#include <QObject>

#include <chrono>
#include <exception>
#include <functional>
#include <optional>

namespace QKeychain {
class Job;
}

namespace cloud {

class KeychainSecureStorage final : public QObject, public ISecureStorage {
    Q_OBJECT
public:
    // How long one keyring call may take; a locked keyring's unlock prompt is
    // answered by then or the call fails.
    static constexpr std::chrono::milliseconds DefaultAnswerWithin{15000};

    // `serviceName` names the keyring item; each test binary uses its own.
    explicit KeychainSecureStorage(QString serviceName, std::chrono::milliseconds answerWithin = DefaultAnswerWithin,
                                   QObject* parent = nullptr);

    QCoro::Task<std::optional<QString>> GetAsync(QString key) override;
    QCoro::Task<> SetAsync(QString key, QString value) override;
    QCoro::Task<> SetManyAsync(QList<QPair<QString, QString>> entries) override;
    QCoro::Task<bool> RemoveAsync(QString key) override;
    QCoro::Task<> RemoveAllAsync() override;

    const QString& ServiceName() const { return m_service; }
    // The item's key within the service.
    static const QString ItemKey;

private:
    using Entries = QMap<QString, QString>;
    template <class T>
    using Operation = std::function<QCoro::Task<T>()>;

    template <class T>
    QCoro::Task<T> OnOwnerThread(Operation<T> start);
    // The operations on the owner thread, each under the lock.
    QCoro::Task<std::optional<QString>> Get(QString key);
    QCoro::Task<bool> Set(QList<QPair<QString, QString>> entries);
    QCoro::Task<bool> Remove(QString key);
    QCoro::Task<bool> RemoveAll();

    QCoro::Task<Entries> Load();
    QCoro::Task<> Store(Entries entries);
    QCoro::Task<> DeleteItem();
    QCoro::Task<> Run(QKeychain::Job& job);

    QString m_service;
    std::chrono::milliseconds m_answerWithin;
    std::optional<Entries> m_cache;
    core::AsyncLock m_lock;
};

} // namespace cloud
