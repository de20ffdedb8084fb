// The running program's single-instance socket, in this process, reached over
// real local sockets as other programs reach it: it closes what is not a
// later start's request (at once when longer, after a short time when
// nothing comes), keeps listening through a burst of connections beyond the
// open-files limit, and takes a socket path of its own where the runtime
// folder's is too long for one. A later start reaches it when its socket file
// was removed, from another runtime folder and while a client keeps
// connecting; one that gave up waiting is not served afterwards; an instance
// whose work has ended holds the folder until the process ends.
#include "app/SingleInstance.h"

#include <QDir>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace {

using Claim = app::SingleInstance::Claim;

// A later start's claim, made on a thread of its own while this one answers.
Claim LaterStartClaim(const QString& dataFolder, int waitMs = 10000) {
    std::future<Claim> claim = std::async(std::launch::async, [dataFolder, waitMs] {
        app::SingleInstance later(dataFolder);
        return later.Take(waitMs);
    });
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return claim.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, waitMs + 5000));
    return claim.get();
}

struct RunningInstance {
    RunningInstance() : instance(folder.path()) {
        QObject::connect(&instance, &app::SingleInstance::activationRequested, [this] { ++activations; });
    }
    QTemporaryDir folder;
    app::SingleInstance instance;
    int activations = 0;
};

struct ClosedConnection {
    const char* name;
    QByteArray sent;
    int closedWithinMs;
};

const ClosedConnection kClosedConnections[] = {
    {"nothing sent", {}, app::SingleInstance::IdleConnectionMs + 2000},
    {"a megabyte without a line end", QByteArray(1 << 20, 'a'), 1000},
    {"another request", "raise\n", 1000},
    {"the request's start, then nothing", "activ", app::SingleInstance::IdleConnectionMs + 2000},
    {"a file by a relative path", "open a.kyx\n", 1000},
    {"a path longer than any", "open /" + QByteArray(3 * app::SingleInstance::MaxPathBytes + 16, 'a'), 1000},
};

TEST(SingleInstanceSocket, WhatIsNotTheRequestIsClosedAndTheNextStartStillAnswered) {
    RunningInstance running;
    ASSERT_EQ(running.instance.Take(1000), Claim::Own);
    for (const ClosedConnection& connection : kClosedConnections) {
        SCOPED_TRACE(connection.name);
        QLocalSocket client;
        client.connectToServer(app::SingleInstance::SocketPath(running.folder.path()));
        ASSERT_TRUE(QTest::qWaitFor([&] { return client.state() == QLocalSocket::ConnectedState; }, 5000));
        QElapsedTimer open;
        open.start();
        client.write(connection.sent);
        EXPECT_TRUE(QTest::qWaitFor([&] { return client.state() == QLocalSocket::UnconnectedState; },
                                    connection.closedWithinMs))
            << "still open after " << open.elapsed() << " ms";
        EXPECT_EQ(client.readAll(), QByteArray()) << "nothing answered";
        const int before = running.activations;
        EXPECT_EQ(LaterStartClaim(running.folder.path()), Claim::HandedOver);
        EXPECT_EQ(running.activations, before + 1);
    }
}

// Connections made until this process may open no more files, then given to
// the running program, whose accepts fail for want of files.
TEST(SingleInstanceSocket, ABurstBeyondTheOpenFilesLimitLeavesItListening) {
    RunningInstance running;
    ASSERT_EQ(running.instance.Take(1000), Claim::Own);
    const QByteArray path = QFile::encodeName(app::SingleInstance::SocketPath(running.folder.path()));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));

    rlimit limit{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &limit), 0);
    const rlim_t openNow = rlim_t(QDir(QStringLiteral("/proc/self/fd")).count());
    rlimit lowered = limit;
    lowered.rlim_cur = openNow + 24;
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &lowered), 0);
    std::vector<int> clients;
    auto restore = qScopeGuard([&] {
        for (int client : clients)
            ::close(client);
        ::setrlimit(RLIMIT_NOFILE, &limit);
    });
    for (int i = 0; i < 1000; ++i) {
        const int client = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (client < 0)
            break;
        clients.push_back(client);
        ::connect(client, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    }
    ASSERT_LT(clients.size(), 1000u) << "the limit was reached";
    // Queued connections it cannot accept: no file is left.
    QTest::qWait(500);
    restore.dismiss();
    for (int client : clients)
        ::close(client);
    ::setrlimit(RLIMIT_NOFILE, &limit);

    EXPECT_EQ(LaterStartClaim(running.folder.path()), Claim::HandedOver);
    EXPECT_EQ(running.activations, 1);
}

// What stands between a later start and the running program; its start must still be handed over, soon.
struct SocketDisturbance {
    const char* name;
    // Done to the running instance; what it returns is kept while the later start asks.
    std::function<std::shared_ptr<void>(RunningInstance&)> disturb;
};

// Connects to the socket without a pause and sends nothing, as fast as it is let, until released.
std::shared_ptr<void> KeepConnecting(const QString& socketPath) {
    struct Flood {
        std::atomic_bool stop = false;
        std::thread thread;
        ~Flood() {
            stop = true;
            thread.join();
        }
    };
    auto flood = std::make_shared<Flood>();
    const QByteArray path = QFile::encodeName(socketPath);
    flood->thread = std::thread([path, stop = &flood->stop] {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
        std::vector<int> open;
        while (!*stop) {
            const int client = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
            if (client >= 0 && ::connect(client, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
                open.push_back(client);
            else if (client >= 0)
                ::close(client);
            // What the program closed is closed here too; the rest stay open.
            std::erase_if(open, [](int fd) {
                char byte = 0;
                if (::recv(fd, &byte, 1, MSG_DONTWAIT) != 0)
                    return false;
                ::close(fd);
                return true;
            });
            if (open.size() > 200) {
                ::close(open.front());
                open.erase(open.begin());
            }
        }
        for (int fd : open)
            ::close(fd);
    });
    return flood;
}

const SocketDisturbance kSocketDisturbances[] = {
    {"its socket file removed",
     [](RunningInstance& running) {
         EXPECT_EQ(::unlink(QFile::encodeName(app::SingleInstance::SocketPath(running.folder.path())).constData()), 0);
         QTest::qWait(1500);
         return std::shared_ptr<void>();
     }},
    {"the later start under another runtime folder",
     [](RunningInstance&) {
         auto other = std::make_shared<QTemporaryDir>();
         QFile::setPermissions(other->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
         const QByteArray before = qgetenv("XDG_RUNTIME_DIR");
         qputenv("XDG_RUNTIME_DIR", QFile::encodeName(other->path()));
         return std::shared_ptr<void>(nullptr, [other, before](void*) { qputenv("XDG_RUNTIME_DIR", before); });
     }},
    {"a client that keeps connecting",
     [](RunningInstance& running) { return KeepConnecting(app::SingleInstance::SocketPath(running.folder.path())); }},
};

TEST(SingleInstanceSocket, ALaterStartIsHandedOverWhateverStandsBetween) {
    for (const SocketDisturbance& disturbance : kSocketDisturbances) {
        SCOPED_TRACE(disturbance.name);
        RunningInstance running;
        ASSERT_EQ(running.instance.Take(1000), Claim::Own);
        const std::shared_ptr<void> kept = disturbance.disturb(running);
        QElapsedTimer took;
        took.start();
        EXPECT_EQ(LaterStartClaim(running.folder.path(), 15000), Claim::HandedOver);
        EXPECT_LT(took.elapsed(), 8000);
        EXPECT_EQ(running.activations, 1);
    }
}

// A later start that gave up before the running window could serve it (the
// window held meanwhile: its thread runs no events) is not served afterwards:
// it has said that its file was not handed over, so the file never opens too.
struct GivenUpStart {
    const char* name;
    // Done while the window is held; ends once the later start has given up.
    std::function<void(const QString& dataFolder)> giveUp;
};

// The later start's own claim, whose wait runs out while this thread is held.
void WaitRunsOut(const QString& dataFolder, const QString& file) {
    std::future<Claim> claim = std::async(std::launch::async, [dataFolder, file] {
        app::SingleInstance later(dataFolder);
        if (!file.isEmpty())
            later.SetFileToOpen(file);
        return later.Take(1500);
    });
    EXPECT_EQ(claim.get(), Claim::Unanswered);
}

const GivenUpStart kGivenUpStarts[] = {
    {"a file's wait ran out", [](const QString& folder) { WaitRunsOut(folder, QStringLiteral("/tmp/given-up.kyx")); }},
    {"a bare start's wait ran out", [](const QString& folder) { WaitRunsOut(folder, {}); }},
    {"ended after sending its request",
     [](const QString& folder) {
         const QByteArray path = QFile::encodeName(app::SingleInstance::SocketPath(folder));
         sockaddr_un address{};
         address.sun_family = AF_UNIX;
         std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
         const int client = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
         ASSERT_GE(client, 0);
         EXPECT_EQ(::connect(client, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
         const QByteArray request = "open /tmp/ended.kyx\n";
         EXPECT_EQ(::write(client, request.constData(), size_t(request.size())), request.size());
         ::close(client);
     }},
};

TEST(SingleInstanceSocket, ALaterStartThatGaveUpIsNotServedOnceTheWindowAnswersAgain) {
    for (const GivenUpStart& start : kGivenUpStarts) {
        SCOPED_TRACE(start.name);
        RunningInstance running;
        QStringList opened;
        QObject::connect(&running.instance, &app::SingleInstance::openRequested,
                         [&opened](const QString& path) { opened << path; });
        ASSERT_EQ(running.instance.Take(1000), Claim::Own);
        start.giveUp(running.folder.path());
        QTest::qWait(1000);
        EXPECT_EQ(running.activations, 0) << "the window came forward for a start that had ended";
        EXPECT_EQ(opened.join(QLatin1Char(' ')).toStdString(), "") << "a file was opened that was not handed over";

        // A start that still waits is served as ever.
        std::future<Claim> later = std::async(std::launch::async, [folder = running.folder.path()] {
            app::SingleInstance instance(folder);
            instance.SetFileToOpen(QStringLiteral("/tmp/waiting.kyx"));
            return instance.Take(10000);
        });
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return later.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 15000));
        EXPECT_EQ(later.get(), Claim::HandedOver);
        EXPECT_EQ(running.activations, 1);
        EXPECT_EQ(opened.join(QLatin1Char(' ')).toStdString(), "/tmp/waiting.kyx");
    }
}

// The application object may still wait for its threads after the instance
// is gone: until the process ends, a later start is not given the folder.
TEST(SingleInstanceSocket, AnInstanceWhoseWorkEndedHoldsTheFolderUntilTheProcessEnds) {
    QTemporaryDir folder;
    {
        app::SingleInstance ended(folder.path());
        ASSERT_EQ(ended.Take(1000), Claim::Own);
    }
    EXPECT_EQ(LaterStartClaim(folder.path(), 2000), Claim::Unanswered);
    EXPECT_TRUE(QFileInfo::exists(QDir(folder.path()).filePath(QString::fromLatin1(app::SingleInstance::LockFileName))));
}

// XDG_RUNTIME_DIR of 110 characters: no socket path under it fits.
TEST(SingleInstanceSocket, ARuntimeFolderTooLongForASocketPathIsLeftForOneThatFits) {
    QTemporaryDir base;
    const QString runtime = base.filePath(QString(110 - base.path().size() - 1, QLatin1Char('r')));
    ASSERT_EQ(runtime.size(), 110);
    ASSERT_TRUE(QDir().mkpath(runtime));
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray before = qgetenv("XDG_RUNTIME_DIR");
    const auto restore = qScopeGuard([&] { qputenv("XDG_RUNTIME_DIR", before); });
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));

    RunningInstance running;
    ASSERT_EQ(running.instance.Take(1000), Claim::Own);
    EXPECT_EQ(LaterStartClaim(running.folder.path(), 5000), Claim::HandedOver);
    EXPECT_EQ(running.activations, 1);
}

} // namespace
