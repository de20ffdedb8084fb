// cutter-sim: a simulated cutter on one IPv4 address, port 8080, so the
// application can be pointed at it by hand.
#include "Announcement.h"
#include "SavedState.h"
#include "SimulatorEngine.h"
#include "TcpFrontEnd.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

using namespace cuttersim;
using QOption = QCommandLineOption;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("cutter-sim"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Simulated cutter speaking the command protocol on port 8080."));
    parser.addHelpOption();
    const QCommandLineOption address({QStringLiteral("a"), QStringLiteral("address")}, QStringLiteral("IPv4 address to listen on (default 127.0.0.1)."), QStringLiteral("ip"), QStringLiteral("127.0.0.1"));
    const QCommandLineOption head(QStringLiteral("head"), QStringLiteral("Head code: PGDIYA, PGSFSLQB, PGKESTL or another."), QStringLiteral("code"));
    const QCommandLineOption software(QStringLiteral("software-version"), QStringLiteral("Software version."), QStringLiteral("text"));
    const QCommandLineOption hardware(QStringLiteral("hardware-version"), QStringLiteral("Hardware version."), QStringLiteral("text"));
    const QCommandLineOption wifi(QStringLiteral("wifi-version"), QStringLiteral("Wi-Fi firmware version."), QStringLiteral("text"));
    const QCommandLineOption mac(QStringLiteral("mac"), QStringLiteral("MAC address."), QStringLiteral("text"));
    const QCommandLineOption receiveStep(QStringLiteral("receive-step"), QStringLiteral("Bytes reported received per progress query (0: all)."), QStringLiteral("n"));
    const QCommandLineOption cutStep(QStringLiteral("cut-step"), QStringLiteral("Bytes cut per progress query (0: all)."), QStringLiteral("n"));
    const QCommandLineOption busy(QStringLiteral("busy"), QStringLiteral("Report busy to the next n status queries."), QStringLiteral("n"));
    const QCommandLineOption blade(QStringLiteral("blade-error"), QStringLiteral("Report a blade error."));
    const QCommandLineOption noMat(QStringLiteral("no-mat"), QStringLiteral("Report no mat loaded."));
    const QCommandLineOption garbage(QStringLiteral("garbage-numbers"), QStringLiteral("Unparsable numbers in status and progress replies."));
    const QCommandLineOption delay(QStringLiteral("reply-delay"), QStringLiteral("Delay every reply by ms."), QStringLiteral("ms"));
    const QCommandLineOption split(QStringLiteral("split-gap"), QStringLiteral("Send every reply in two segments ms apart."), QStringLiteral("ms"));
    const QCommandLineOption leftover(QStringLiteral("leftover"), QStringLiteral("Text sent in front of every reply."), QStringLiteral("text"));
    const QCommandLineOption noReply(QStringLiteral("no-reply"), QStringLiteral("Answer nothing."));
    const QCommandLineOption dropAfter(QStringLiteral("drop-after"), QStringLiteral("Drop the first connection after n bytes."), QStringLiteral("n"));
    const QCommandLineOption flood(QStringLiteral("flood"), QStringLiteral("Send n junk bytes to every new connection."), QStringLiteral("n"));
    const QCommandLineOption home(QStringLiteral("home-address"), QStringLiteral("After a SETWIFI, leave the address for this one (the home network's)."), QStringLiteral("ip"));
    const QCommandLineOption refuse(QStringLiteral("refuse"), QStringLiteral("Refuse connections (do not listen)."));
    const QCommandLineOption firmware(QStringLiteral("firmware"), QStringLiteral("Take a connection that opens with no command as a firmware part: log it after quiet ms without bytes, then reboot (answer nothing) for reboot ms."), QStringLiteral("quiet,reboot"));
    const QCommandLineOption quiet({QStringLiteral("q"), QStringLiteral("quiet")}, QStringLiteral("Do not print the commands received."));
    const QCommandLineOption noLog(QStringLiteral("no-log"), QStringLiteral("Keep only the latest command in memory (long runs)."));
    parser.addOptions({address, head, software, hardware, wifi, mac, receiveStep, cutStep, busy, blade, noMat, garbage,
                       delay, split, leftover, noReply, dropAfter, flood, home, refuse, firmware, quiet, noLog});
    // Running as a first run's cutter: kept between runs, announced, its log whole.
    const QOption name(QStringLiteral("name"), QStringLiteral("Name announced (default: Kestrel- and the last four digits of the MAC address)."), QStringLiteral("text"));
    const QOption state(QStringLiteral("state"), QStringLiteral("File keeping the name and the Wi-Fi given (never its password) between runs."), QStringLiteral("file"));
    const QOption announce(QStringLiteral("announce"), QStringLiteral("Announce the cutter through the Avahi daemon (loopback addresses only)."));
    const QOption plotData(QStringLiteral("log-plot-data"), QStringLiteral("Print each plot's data after its size."));
    parser.addOptions({name, state, announce, plotData});
    parser.process(app);

    MachineSettings machine;
    if (parser.isSet(head)) machine.headCode = parser.value(head).toLatin1();
    if (parser.isSet(software)) machine.softwareVersion = parser.value(software).toLatin1();
    if (parser.isSet(hardware)) machine.hardwareVersion = parser.value(hardware).toLatin1();
    if (parser.isSet(wifi)) machine.wifiVersion = parser.value(wifi).toLatin1();
    if (parser.isSet(mac)) machine.mac = parser.value(mac).toLatin1();
    machine.receiveStep = parser.value(receiveStep).toInt();
    machine.cutStep = parser.value(cutStep).toInt();
    machine.busyTimes = parser.value(busy).toInt();
    machine.bladeError = parser.isSet(blade);
    machine.matLoaded = !parser.isSet(noMat);
    machine.garbageNumbers = parser.isSet(garbage);

    SimulatorEngine engine(machine);
    engine.setKeepLog(!parser.isSet(noLog));
    TcpFrontEnd frontEnd(engine, QHostAddress(parser.value(address)));
    LinkFaults& faults = frontEnd.faults();
    faults.replyDelayMs = parser.value(delay).toInt();
    faults.splitGapMs = parser.isSet(split) ? parser.value(split).toInt() : -1;
    faults.leftoverText = parser.value(leftover).toLatin1();
    faults.noReply = parser.isSet(noReply);
    faults.dropAfterBytes = parser.isSet(dropAfter) ? parser.value(dropAfter).toLongLong() : -1;
    faults.floodBytes = parser.value(flood).toLongLong();
    if (parser.isSet(firmware)) {
        const QStringList times = parser.value(firmware).split(QLatin1Char(','));
        FirmwareMode mode;
        mode.quietMs = times.value(0).toInt();
        mode.rebootMs = times.value(1).toInt();
        frontEnd.setFirmwareMode(mode);
    }
    if (parser.isSet(home))
        frontEnd.leaveForHomeAfterSetWifi(QHostAddress(parser.value(home)));

    QTextStream out(stdout);
    if (!parser.isSet(quiet)) {
        engine.setCommandObserver([&out, withPlot = parser.isSet(plotData)](const LoggedCommand& entry) {
            out << "[" << entry.connection << "] "
                << (entry.isPlotData   ? QStringLiteral("<plot, %1 bytes>").arg(entry.raw.size())
                    : entry.isFirmware ? QStringLiteral("<firmware, %1 bytes>").arg(entry.raw.size())
                                       : entry.text) << Qt::endl;
            if (entry.isPlotData && withPlot)
                out << entry.raw << Qt::endl;
        });
    }

    SavedState kept;
    if (parser.isSet(state)) {
        QString error;
        if (!SavedState::Load(parser.value(state), kept, error)) {
            QTextStream(stderr) << "cannot read " << parser.value(state) << ": " << error << Qt::endl;
            return 1;
        }
    }
    if (parser.isSet(name))
        kept.name = parser.value(name);
    if (kept.name.isEmpty())
        kept.name = QStringLiteral("Kestrel-") + QString::fromLatin1(machine.mac).remove(QLatin1Char(':')).right(4).toUpper();
    const auto keep = [&] {
        QString error;
        if (parser.isSet(state) && !kept.Save(parser.value(state), error))
            QTextStream(stderr) << "cannot write " << parser.value(state) << ": " << error << Qt::endl;
    };
    keep();
    if (!kept.ssid.isEmpty())
        out << "given the Wi-Fi \"" << kept.ssid << "\" on an earlier run" << Qt::endl;
    engine.wifi().onRecorded = [&](const WifiCredentials& given) {
        kept.ssid = given.ssid;
        kept.security = given.security;
        kept.encrypted = given.encrypted;
        keep();
    };
    if (!parser.isSet(refuse) && !frontEnd.listen()) {
        QTextStream(stderr) << "cannot listen on " << parser.value(address) << ":8080: " << frontEnd.errorString() << Qt::endl;
        return 1;
    }
    out << "cutter-sim on " << parser.value(address) << ":8080" << (parser.isSet(refuse) ? " (refusing)" : "") << Qt::endl;
    Announcement announcement(kept.name, QHostAddress(parser.value(address)), 8080,
                              [&out](const QString& line) { out << line << Qt::endl; });
    if (parser.isSet(announce))
        announcement.start();
    return app.exec();
}
