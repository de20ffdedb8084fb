#include "app/SingleInstance.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QThread>

namespace app {

SingleInstance::SingleInstance(QString dataFolder, QObject* parent)
    : QObject(parent), m_dataFolder(std::move(dataFolder)) {
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server.nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] { Answer(socket); });
            Answer(socket);
        }
    });
}

SingleInstance::~SingleInstance() {
    m_server.close();
    if (m_lock)
        m_lock->unlock();
}

QString SingleInstance::SocketPath(const QString& dataFolder) {
    QDir().mkpath(dataFolder);
    const QString folder = QDir(dataFolder).canonicalPath();
    QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty())
        runtime = QDir::tempPath();
    const QByteArray name = QCryptographicHash::hash(folder.toUtf8(), QCryptographicHash::Sha256).toHex().left(24);
    return QDir(runtime).filePath(QStringLiteral("stitchwork-") + QString::fromLatin1(name));
}

SingleInstance::Claim SingleInstance::Take(int waitMs) {
    QDir().mkpath(m_dataFolder);
    const QString socketPath = SocketPath(m_dataFolder);
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        auto lock = std::make_unique<QLockFile>(QDir(m_dataFolder).filePath(QString::fromLatin1(LockFileName)));
        // Only a holder whose process is gone is stale, however long the holder has run.
        lock->setStaleLockTime(0);
        if (lock->tryLock(0)) {
            m_lock = std::move(lock);
            if (!Listen())
                qWarning().noquote() << "A later start cannot reach this program:" << m_server.errorString();
            return Claim::Own;
        }
        if (lock->error() != QLockFile::LockFailedError) {
            // A folder nothing can be written in holds no store to share.
            qWarning().noquote() << "The data folder cannot be locked:" << m_dataFolder;
            return Claim::Own;
        }
        // The holder may be starting: it listens at once, but answers once its window is there.
        QLocalSocket socket;
        socket.connectToServer(socketPath);
        if (socket.waitForConnected(1000)) {
            socket.write(ActivateRequest);
            socket.waitForBytesWritten(1000);
            while (!socket.canReadLine() && socket.state() == QLocalSocket::ConnectedState &&
                   socket.waitForReadyRead(int(std::max<qint64>(waitMs - waited.elapsed(), 1))))
                ;
            if (socket.canReadLine() && socket.readLine() == ActivatedAnswer)
                return Claim::HandedOver;
            // It ended meanwhile: the lock may be free now.
        }
        if (waited.elapsed() >= waitMs)
            return Claim::Unanswered;
        QThread::msleep(100);
    }
}

bool SingleInstance::Listen() {
    const QString path = SocketPath(m_dataFolder);
    // What a crashed holder left; nobody else listens there while the lock is ours.
    QLocalServer::removeServer(path);
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    return m_server.listen(path);
}

void SingleInstance::Answer(QLocalSocket* socket) {
    if (!socket->canReadLine())
        return;
    if (socket->readLine() == ActivateRequest) {
        emit activationRequested();
        socket->write(ActivatedAnswer);
        socket->flush();
    }
    socket->disconnectFromServer();
}

} // namespace app
