#include "cloud/platform/KeychainSecureStorage.h"

#include "cloud/SecureStorageException.h"
#include "core/CompletionSource.h"

#include <QCoro/QCoroFuture>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPromise>
#include <QThread>
#include <QTimer>
#include <qt6keychain/keychain.h>

#include <memory>
#include <variant>

namespace cloud {

namespace {

// What an operation carried to the owner thread brings back.
template <class T>
struct Outcome {
    std::optional<T> value;
    std::exception_ptr error;
};

template <class T>
QCoro::Task<> Complete(std::function<QCoro::Task<T>()> operation, std::shared_ptr<QPromise<Outcome<T>>> promise) {
    Outcome<T> outcome;
    try {
        auto task = operation();
        T value = co_await std::move(task);
        outcome.value = std::move(value);
    } catch (...) {
        outcome.error = std::current_exception();
    }
    promise->addResult(std::move(outcome));
    promise->finish();
}

const char* const AnsweredProperty = "stitchworkAnswered";

// A job the keyring has not answered yet stays until it does: its answer
// still comes to it.
template <class Job>
void DropJob(Job* job) {
    if (job->property(AnsweredProperty).toBool())
        job->deleteLater();
    else
        QObject::connect(job, &QKeychain::Job::finished, job, &QObject::deleteLater);
}

template <class Job>
std::unique_ptr<Job, void (*)(Job*)> NewJob(const QString& service) {
    auto job = std::unique_ptr<Job, void (*)(Job*)>(new Job(service), &DropJob<Job>);
    QObject::connect(job.get(), &QKeychain::Job::finished, job.get(),
                     [raw = job.get()] { raw->setProperty(AnsweredProperty, true); });
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    job->setKey(KeychainSecureStorage::ItemKey);
    return job;
}

QString Failure(const char* what, const QKeychain::Job& job) {
    return QStringLiteral("The secure storage %1: %2").arg(QLatin1String(what), job.errorString());
}

} // namespace

const QString KeychainSecureStorage::ItemKey = QStringLiteral("entries");

KeychainSecureStorage::KeychainSecureStorage(QString serviceName, std::chrono::milliseconds answerWithin,
                                             QObject* parent)
    : QObject(parent), m_service(std::move(serviceName)), m_answerWithin(answerWithin) {}

// Each operation starts a member coroutine with copies of its arguments (a
// lambda coroutine's captures would die with the lambda). The tasks are
// awaited as named locals: GCC 12 destroys temporaries of a co_await
// expression twice.
QCoro::Task<std::optional<QString>> KeychainSecureStorage::GetAsync(QString key) {
    auto task = OnOwnerThread<std::optional<QString>>([this, key] { return Get(key); });
    std::optional<QString> value = co_await std::move(task);
    co_return value;
}

QCoro::Task<> KeychainSecureStorage::SetAsync(QString key, QString value) {
    auto task = OnOwnerThread<bool>([this, key, value] { return Set({{key, value}}); });
    co_await std::move(task);
}

QCoro::Task<> KeychainSecureStorage::SetManyAsync(QList<QPair<QString, QString>> entries) {
    auto task = OnOwnerThread<bool>([this, entries] { return Set(entries); });
    co_await std::move(task);
}

QCoro::Task<bool> KeychainSecureStorage::RemoveAsync(QString key) {
    auto task = OnOwnerThread<bool>([this, key] { return Remove(key); });
    const bool existed = co_await std::move(task);
    co_return existed;
}

QCoro::Task<> KeychainSecureStorage::RemoveAllAsync() {
    auto task = OnOwnerThread<bool>([this] { return RemoveAll(); });
    co_await std::move(task);
}

template <class T>
QCoro::Task<T> KeychainSecureStorage::OnOwnerThread(Operation<T> start) {
    if (QThread::currentThread() == thread()) {
        auto task = start();
        T value = co_await std::move(task);
        co_return value;
    }
    auto promise = std::make_shared<QPromise<Outcome<T>>>();
    QFuture<Outcome<T>> future = promise->future();
    promise->start();
    QMetaObject::invokeMethod(
        this,
        [start = std::move(start), promise]() {
            // Runs on by itself; the promise carries the outcome back.
            auto running = Complete<T>(start, promise);
        },
        Qt::QueuedConnection);
    // Awaited as a void future: a result read from a future dropped unanswered would throw.
    QFuture<void> done(future);
    co_await done;
    if (future.resultCount() == 0)
        throw SecureStorageException(QStringLiteral("The secure storage closed before it answered"));
    Outcome<T> outcome = future.result();
    if (outcome.error)
        std::rethrow_exception(outcome.error);
    co_return std::move(*outcome.value);
}

QCoro::Task<std::optional<QString>> KeychainSecureStorage::Get(QString key) {
    const auto guard = co_await m_lock.Lock();
    const Entries entries = co_await Load();
    const auto found = entries.constFind(key);
    if (found == entries.cend())
        co_return std::nullopt;
    std::optional<QString> value(*found);
    co_return value;
}

QCoro::Task<bool> KeychainSecureStorage::Set(QList<QPair<QString, QString>> changes) {
    const auto guard = co_await m_lock.Lock();
    Entries entries = co_await Load();
    bool changed = false;
    for (const auto& [key, value] : changes) {
        const auto found = entries.constFind(key);
        changed = changed || found == entries.cend() || *found != value;
        entries.insert(key, value);
    }
    // Rewriting what the keyring holds already would cost a round trip for nothing.
    if (!changed)
        co_return true;
    co_await Store(std::move(entries));
    co_return true;
}

QCoro::Task<bool> KeychainSecureStorage::Remove(QString key) {
    const auto guard = co_await m_lock.Lock();
    Entries entries = co_await Load();
    if (!entries.remove(key))
        co_return false;
    co_await Store(std::move(entries));
    co_return true;
}

QCoro::Task<bool> KeychainSecureStorage::RemoveAll() {
    const auto guard = co_await m_lock.Lock();
    co_await DeleteItem();
    co_return true;
}

QCoro::Task<KeychainSecureStorage::Entries> KeychainSecureStorage::Load() {
    if (m_cache) {
        // A copy: QCoro 0.8 moves from whatever lvalue is co_returned.
        Entries cached = *m_cache;
        co_return cached;
    }
    auto job = NewJob<QKeychain::ReadPasswordJob>(m_service);
    co_await Run(*job);
    Entries entries;
    if (job->error() == QKeychain::EntryNotFound) {
        m_cache = entries;
        co_return entries;
    }
    if (job->error() != QKeychain::NoError)
        throw SecureStorageException(Failure("cannot be read", *job));
    // The item's text is never quoted in a message: it holds secrets.
    const QJsonDocument document = QJsonDocument::fromJson(job->textData().toUtf8());
    if (!document.isObject())
        throw SecureStorageException(QStringLiteral("The secure storage holds an item that is not a JSON object"));
    const QJsonObject object = document.object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!it.value().isString())
            throw SecureStorageException(QStringLiteral("The secure storage holds a value that is not text"));
        entries.insert(it.key(), it.value().toString());
    }
    m_cache = entries;
    co_return entries;
}

QCoro::Task<> KeychainSecureStorage::Store(Entries entries) {
    QJsonObject object;
    for (auto it = entries.cbegin(); it != entries.cend(); ++it)
        object.insert(it.key(), it.value());
    auto job = NewJob<QKeychain::WritePasswordJob>(m_service);
    job->setTextData(QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)));
    // Until the write is known to have landed, the next operation reads afresh.
    m_cache.reset();
    co_await Run(*job);
    if (job->error() != QKeychain::NoError)
        throw SecureStorageException(Failure("cannot be written", *job));
    m_cache = std::move(entries);
}

QCoro::Task<> KeychainSecureStorage::DeleteItem() {
    auto job = NewJob<QKeychain::DeletePasswordJob>(m_service);
    m_cache.reset();
    co_await Run(*job);
    if (job->error() != QKeychain::NoError && job->error() != QKeychain::EntryNotFound)
        throw SecureStorageException(Failure("cannot be cleared", *job));
    m_cache = Entries();
}

QCoro::Task<> KeychainSecureStorage::Run(QKeychain::Job& job) {
    core::CompletionSource<bool> finished;
    // Queued: the caller may drop the job as soon as it resumes, which must not
    // happen inside the job's own signal.
    const QMetaObject::Connection answer = connect(
        &job, &QKeychain::Job::finished, this, [&finished] { finished.TrySetResult(true); }, Qt::QueuedConnection);
    QTimer limit;
    limit.setSingleShot(true);
    connect(&limit, &QTimer::timeout, this, [&finished] { finished.TrySetResult(false); });
    job.start();
    limit.start(m_answerWithin);
    const std::optional<bool> answered = co_await finished.Wait();
    disconnect(answer);
    if (!answered.value_or(false))
        throw SecureStorageException(QStringLiteral("The secure storage did not answer within %1 ms")
                                         .arg(m_answerWithin.count()));
}

} // namespace cloud
