// cloud-testserver: the local cloud on loopback for a first run and for
// testing by hand. Prints its addresses and runs until stopped.
#include "CloudTestServer.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

using namespace cloudtest;

namespace {

// SIGINT and SIGTERM end the event loop through a socket pair: a signal
// handler may only write a byte.
int g_signalPipe[2] = {-1, -1};

void onSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(g_signalPipe[0], &byte, 1);
}

bool quitOnSignals(QCoreApplication& app) {
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPipe) != 0)
        return false;
    auto* notifier = new QSocketNotifier(g_signalPipe[1], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    return ::sigaction(SIGINT, &action, nullptr) == 0 && ::sigaction(SIGTERM, &action, nullptr) == 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("cloud-testserver"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("The cloud's account, hub, download, vault, library and help services on loopback."));
    parser.addHelpOption();
    const QCommandLineOption block(QStringLiteral("address-block"),
                                   QStringLiteral("First three parts of the loopback addresses (default 127.0.0): "
                                                  "the services listen on .1 to .6."),
                                   QStringLiteral("a.b.c"), QStringLiteral("127.0.0"));
    const QCommandLineOption data(QStringLiteral("data"), QStringLiteral("Folder that keeps the state across restarts."),
                                  QStringLiteral("dir"));
    const QCommandLineOption endpoints(QStringLiteral("endpoints-file"),
                                       QStringLiteral("Write the service addresses to this file "
                                                      "(for STITCHWORK_CLOUD_ENDPOINTS)."),
                                       QStringLiteral("file"));
    const QCommandLineOption demo(QStringLiteral("demo-account"),
                                  QStringLiteral("Create this account unless it exists."),
                                  QStringLiteral("email:password"));
    const QCommandLineOption demoFile(QStringLiteral("demo-account-file"),
                                      QStringLiteral("As --demo-account, read from the first line of a file "
                                                     "(keeps the password off the command line)."),
                                      QStringLiteral("file"));
    const QCommandLineOption lifetime(QStringLiteral("token-lifetime"),
                                      QStringLiteral("Session token lifetime in seconds (default 30 days)."),
                                      QStringLiteral("seconds"));
    const QCommandLineOption appUpdate(QStringLiteral("app-update"),
                                       QStringLiteral("Offer this application version and download address to "
                                                      "update checks asking about an older one (live and test)."),
                                       QStringLiteral("version,url"));
    const QCommandLineOption packages(QStringLiteral("packages"),
                                      QStringLiteral("Serve the download packages of this folder "
                                                     "(<kind>.zip with its version in <kind>.version)."),
                                      QStringLiteral("dir"));
    parser.addOptions({block, data, endpoints, demo, demoFile, lifetime, appUpdate, packages});
    parser.process(app);

    QTextStream out(stdout);
    QTextStream err(stderr);
    const QString prefix = parser.value(block);
    if (!prefix.startsWith(QLatin1String("127.")) || prefix.count(QLatin1Char('.')) != 2) {
        err << "cloud-testserver: the address block must be three parts of 127.0.0.0/8\n";
        return 2;
    }

    if (!quitOnSignals(app)) {
        err << "cloud-testserver: cannot watch for signals\n";
        return 1;
    }

    ServerOptions options;
    options.addressBlock = prefix;
    options.dataFolder = parser.value(data);
    options.packagesFolder = parser.value(packages);
    // The main thread serves: OpenSSL's per-thread state (made when a listener
    // is created) is then released at exit rather than by a thread ending.
    options.ownThread = false;
    CloudTestServer server(options);
    if (!server.IsRunning()) {
        err << "cloud-testserver: cannot listen on " << prefix << ".1-5\n";
        return 1;
    }
    if (parser.isSet(lifetime)) {
        bool ok = false;
        const qint64 seconds = parser.value(lifetime).toLongLong(&ok);
        if (!ok || seconds <= 0) {
            err << "cloud-testserver: --token-lifetime takes a positive number of seconds\n";
            return 2;
        }
        server.Accounts().SetTokenLifetime(seconds);
    }
    if (parser.isSet(appUpdate)) {
        const QString value = parser.value(appUpdate);
        const qsizetype comma = value.indexOf(QLatin1Char(','));
        const AppUpdateOffer offer{value.left(comma), value.mid(comma + 1)};
        if (comma <= 0 || !UpdateCheckRoutes::CompareVersions(offer.versionNumber, offer.versionNumber)) {
            err << "cloud-testserver: --app-update takes a dotted version, a comma and an address\n";
            return 2;
        }
        server.AppUpdates().SetLive(offer);
        server.AppUpdates().SetQA(offer);
    }
    QString demoAccount = parser.value(demo);
    if (parser.isSet(demoFile)) {
        QFile file(parser.value(demoFile));
        if (!file.open(QIODevice::ReadOnly)) {
            err << "cloud-testserver: cannot read " << file.fileName() << '\n';
            return 2;
        }
        demoAccount = QString::fromUtf8(file.readLine()).trimmed();
    }
    if (!demoAccount.isEmpty()) {
        const QString value = demoAccount;
        const qsizetype colon = value.indexOf(QLatin1Char(':'));
        const QString email = value.left(colon);
        const QString password = colon < 0 ? QString() : value.mid(colon + 1);
        if (!server.Accounts().HasAccount(email)) {
            const QStringList refused =
                server.Accounts().Register(QStringLiteral("Demo"), QStringLiteral("User"), email, password, password);
            if (!refused.isEmpty()) {
                err << "cloud-testserver: demo account refused: " << refused.join(QStringLiteral(", ")) << '\n';
                return 2;
            }
        }
    }
    if (parser.isSet(endpoints) && !server.WriteEndpointsFile(parser.value(endpoints))) {
        err << "cloud-testserver: cannot write " << parser.value(endpoints) << '\n';
        return 1;
    }
    for (const Service service : AllServices)
        out << ServiceName(service) << ' ' << server.Origin(service) << '\n';
    out.flush();
    return app.exec();
}
