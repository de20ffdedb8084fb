#include "CutterTestSupport.h"
#include "cutter/CutterConnectionExtensions.h"
#include "cutter/legacy/NetworkUtilities.h"
#include "cutter/tcp/CutterConnectionFactory.h"
#include "cutter/wifi/SetWiFiEncrypted.h"
#include "cutter/wifi/WifiCredentialText.h"
#include "cutter/wifi/WifiProvisioning.h"
#include "shell/preferences/PreferencesExtensions.h"
#include "shell/preferences/SettingsPreferences.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace cutter;
using cuttertest::loopback;
using cuttertest::run;
using cuttertest::SimulatedCutter;

namespace {
constexpr int group = 61;

void shareTables(SimulatedCutter& sim, const KeyAgreementTables& tables) {
    sim.engine.wifi().moduli = tables.TAB_p;
    sim.engine.wifi().bases = tables.TAB_g;
}

QByteArray bytesOf(const QString& text) { return WifiProvisioning::CredentialBytes(text).value(); }

WifiProvisioning::Request request(const QString& host, bool encrypted) {
    return {host, QStringLiteral("caf\u00e9"), QStringLiteral("p,w;x"), QStringLiteral("77"), encrypted, QString()};
}

QByteArray rawLog(const SimulatedCutter& sim) {
    QByteArray raw;
    for (const auto& entry : sim.engine.log())
        raw += entry.raw;
    return raw;
}
} // namespace

TEST(Provision, EscapingTurnsTheSsidIntoUtf8BytesAndEscapesCommas) {
    struct Case {
        QString ssid;
        std::optional<QByteArray> escaped;
    };
    const Case cases[] = {
        {QStringLiteral("a,b"), QByteArray("a\\,b")},
        {QStringLiteral("caf\u00e9"), QByteArray("caf\xC3\xA9")},
        {QStringLiteral("\u20ac"), QByteArray("\xE2\x82\xAC")},
        {QString::fromUcs4(U"\U0001F600"), QByteArray("\xF0\x9F\x98\x80")},
        {QStringLiteral("back\\slash"), QByteArray("back\\slash")},
        {QString(), QByteArray()},
        {QString(QChar(0xDC00)), std::nullopt},
        {QStringLiteral("a") + QChar(0xD83D), std::nullopt},
        {QString(QChar(0xD83D)) + QStringLiteral("b"), std::nullopt},
    };
    for (const Case& c : cases) {
        QString error;
        const auto escaped = NetworkUtilities::GetEscapedSSID(c.ssid, &error);
        ASSERT_EQ(escaped.has_value(), c.escaped.has_value()) << c.ssid.toStdString();
        if (escaped)
            EXPECT_EQ(bytesOf(*escaped), *c.escaped);
        else
            EXPECT_FALSE(error.isEmpty());
    }
    EXPECT_EQ(NetworkUtilities::GetEscapedPassword(QStringLiteral("p,w\u00e9")), QStringLiteral("p\\,w\u00e9"));
    EXPECT_EQ(NetworkUtilities::GetEscapedPassword(QString()), QString());
}

TEST(Provision, PlainFormRefusesWhatWouldBreakTheCommand) {
    using R = WifiCredentialText::Refusal;
    struct Case {
        QString ssid, password, section;
        R refusal;
    };
    const Case cases[] = {
        {"home", "secret", "77", R::None},
        {"home", "se;cret", "77", R::PlainSemicolon},
        {"ho;me", "secret", "77", R::PlainSemicolon},
        {"home", "secret\\", "77", R::PlainBackslash},
        {"home\\", "secret", "77", R::PlainBackslash},
        {"home", "sec\\ret", "77", R::None},
        {"home", "secret", "7;", R::AddressSection},
        {"home", "secret", "255", R::AddressSection},
        {"home", "secret", "0", R::None}, // the cutter takes the address it is given
        {"home", "secret", "00", R::AddressSection},
        {"home", "p\u013Bw", "77", R::PasswordCharacter},
        {QString(QChar(0xDC00)), "secret", "77", R::NetworkName},
    };
    for (const Case& c : cases) {
        const auto text = WifiCredentialText::Plain(c.ssid, c.password, c.section);
        EXPECT_EQ(text.text.has_value(), c.refusal == R::None) << c.ssid.toStdString() << " " << c.password.toStdString();
        EXPECT_EQ(text.refusal, c.refusal) << c.ssid.toStdString() << " " << c.password.toStdString();
    }
    EXPECT_EQ(WifiCredentialText::Plain("a,b", "p,w", "77").text, QStringLiteral("a\\,b,wpa/wpa2_tkip,p\\,w,77"));
    EXPECT_EQ(WifiCredentialText::Encrypted("a,b", "p;w\\", "77").text, QStringLiteral("a\\,b,p;w\\,77"));
}

TEST(Provision, PlainHandOverPutsExactBytesOnTheWire) {
    SimulatedCutter sim(loopback(group, 1));
    ReachableDevices devices(nullptr);
    auto plain = request(sim.address, false);
    plain.password = QStringLiteral("p,w");
    const auto outcome = run(WifiProvisioning::HandOver(plain, devices, KeyAgreementTables::Default()));
    EXPECT_EQ(outcome.result, (WifiProvisioning::Result{true, 0}));
    cuttertest::pause(100);
    EXPECT_EQ(rawLog(sim), QByteArray("RSVER;SETWIFI=caf\xC3\xA9,wpa/wpa2_tkip,p\\,w,77;"));
    ASSERT_EQ(sim.engine.wifi().credentials().size(), 1u);
    const auto& got = sim.engine.wifi().credentials().front();
    EXPECT_EQ(got.ssid, QStringLiteral("caf\u00e9").toUtf8());
    EXPECT_EQ(got.password, "p,w");
    EXPECT_EQ(got.addressSection, "77");

    const auto refused = run(WifiProvisioning::HandOver(request(sim.address, false), devices, KeyAgreementTables::Default()));
    EXPECT_EQ(refused.result, (WifiProvisioning::Result{false, WifiProvisioning::CredentialsRefused}));
    EXPECT_EQ(refused.refusal, WifiCredentialText::Refusal::PlainSemicolon);
    EXPECT_EQ(sim.engine.log().size(), 2u); // nothing more was sent
}

TEST(Provision, EncryptedHandOverIsDecryptedByTheCutter) {
    SimulatedCutter sim(loopback(group, 2));
    const auto tables = KeyAgreementTables::Default();
    shareTables(sim, tables);
    ReachableDevices devices(nullptr);
    auto encrypted = request(sim.address, true);
    encrypted.ssid = QStringLiteral("Home,Net \u00e9 long enough to wrap past thirty-two");
    const auto outcome = run(WifiProvisioning::HandOver(encrypted, devices, tables));
    EXPECT_EQ(outcome.result, (WifiProvisioning::Result{true, 0}));
    cuttertest::pause(100);
    const auto text = WifiCredentialText::Encrypted(encrypted.ssid, encrypted.password, encrypted.addressSection);
    EXPECT_EQ(sim.commands(), "RSVER SETWIFI=" + std::to_string(text.text->size() + 32));
    ASSERT_EQ(sim.engine.wifi().credentials().size(), 1u);
    const auto& got = sim.engine.wifi().credentials().front();
    EXPECT_TRUE(got.encrypted);
    EXPECT_EQ(got.ssid, encrypted.ssid.toUtf8());
    EXPECT_EQ(got.password, "p,w;x");
    EXPECT_EQ(got.addressSection, "77");
}

TEST(Provision, EncryptedHandOverFailureCodes) {
    const auto tables = KeyAgreementTables::Default();
    struct Case {
        int publicValueLength;
        bool noReply;
        int code;
    };
    const Case cases[] = {{31, false, 4}, {33, false, 4}, {32, true, 3}};
    int n = 10;
    for (const Case& c : cases) {
        SimulatedCutter sim(loopback(group, ++n));
        shareTables(sim, tables);
        sim.engine.wifi().publicValueLength = c.publicValueLength;
        sim.frontEnd.faults().noReply = c.noReply;
        const auto connection = run(CutterConnectionFactory::MakeTCPIPConnection(sim.address));
        const auto result = run(WifiProvisioning::ChangeWiFiWithCredentialEncrypted(connection, "home,pw,77", tables));
        EXPECT_EQ(result, (WifiProvisioning::Result{false, c.code})) << c.publicValueLength;
        connection->Close();
    }
    const auto nobody = run(CutterConnectionFactory::MakeTCPIPConnection(loopback(group, 99)));
    EXPECT_EQ(run(WifiProvisioning::ChangeWiFiWithCredentialEncrypted(nobody, "home,pw,77", tables)),
              (WifiProvisioning::Result{false, 2}));
    EXPECT_EQ(run(WifiProvisioning::ChangeWiFiWithCredentialNotEncrypted(nobody, "home,wpa/wpa2_tkip,pw,77")),
              (WifiProvisioning::Result{false, 2}));
}

// The password travels one byte per character. A character beyond U+00FF
// used to be cut to its low byte: U+013B became ";" and ended the command,
// U+042C became an unescaped ",". Such passwords are refused before anything
// is sent; Latin-1 letters arrive as their one byte.
TEST(Provision, PasswordCharactersOutsideTheCuttersEncoding) {
    const auto tables = KeyAgreementTables::Default();
    struct Case {
        QString password;
        std::optional<QByteArray> arrives;
    };
    const Case cases[] = {
        {QStringLiteral("a\u013Bb"), std::nullopt},
        {QStringLiteral("a\u042Cb"), std::nullopt},
        {QString::fromUcs4(U"pw\U0001F600"), std::nullopt},
        {QStringLiteral("caf\u00e9"), QByteArray("caf\xE9")},
    };
    int n = 20;
    for (const bool encrypted : {false, true}) {
        for (const Case& c : cases) {
            SimulatedCutter sim(loopback(group, ++n));
            shareTables(sim, tables);
            ReachableDevices devices(nullptr);
            auto asked = request(sim.address, encrypted);
            asked.password = c.password;
            const auto outcome = run(WifiProvisioning::HandOver(asked, devices, tables));
            cuttertest::pause(50);
            const std::string what = c.password.toStdString() + (encrypted ? " encrypted" : " plain");
            if (!c.arrives) {
                EXPECT_EQ(outcome.result, (WifiProvisioning::Result{false, WifiProvisioning::CredentialsRefused})) << what;
                EXPECT_EQ(outcome.refusal, WifiCredentialText::Refusal::PasswordCharacter) << what;
                EXPECT_TRUE(sim.engine.log().empty()) << what;
                continue;
            }
            EXPECT_EQ(outcome.result, (WifiProvisioning::Result{true, 0})) << what;
            ASSERT_EQ(sim.engine.wifi().credentials().size(), 1u) << what;
            EXPECT_EQ(sim.engine.wifi().credentials().front().password, *c.arrives) << what;
        }
    }
    // Callers handing over a text of their own are held to the same bytes.
    SimulatedCutter sim(loopback(group, ++n));
    const auto connection = run(CutterConnectionFactory::MakeTCPIPConnection(sim.address));
    const QString text = QStringLiteral("home,wpa/wpa2_tkip,a\u013BRESET,77");
    EXPECT_EQ(run(WifiProvisioning::ChangeWiFiWithCredentialNotEncrypted(connection, text)),
              (WifiProvisioning::Result{false, WifiProvisioning::CredentialsRefused}));
    EXPECT_EQ(run(WifiProvisioning::ChangeWiFiWithCredentialEncrypted(connection, text, tables)),
              (WifiProvisioning::Result{false, WifiProvisioning::CredentialsRefused}));
    cuttertest::pause(50);
    EXPECT_TRUE(sim.engine.log().empty());
}

// With a logger set, neither form writes the credentials (nor the encrypted
// payload, whose key is easily found) into the log.
TEST(Provision, CredentialsNeverReachTheLog) {
    const auto tables = KeyAgreementTables::Default();
    SimulatedCutter sim(loopback(group, 40));
    shareTables(sim, tables);
    QStringList lines; // outlives the connection, which logs while closing
    const auto connection = run(CutterConnectionFactory::MakeTCPIPConnection(sim.address));
    connection->SetLogger([&](const QString& line) { lines.append(line); });
    EXPECT_EQ(run(WifiProvisioning::ChangeWiFiWithCredentialNotEncrypted(connection, "home,wpa/wpa2_tkip,hunter2,77")),
              (WifiProvisioning::Result{true, 0}));
    EXPECT_EQ(run(WifiProvisioning::ChangeWiFiWithCredentialEncrypted(connection, "home,hunter2,77", tables)),
              (WifiProvisioning::Result{true, 0}));
    EXPECT_TRUE(run(CutterConnectionExtensions::SendAsciiText(connection, "RSVER;SETWIFI=home,x,hunter2,77;", {})));
    EXPECT_TRUE(run(CutterConnectionExtensions::SendAsciiText(connection, "SETWIFI=3;", {})));
    const QString log = lines.join(QLatin1Char('\n'));
    EXPECT_FALSE(log.contains(QLatin1String("hunter2"))) << log.toStdString();
    EXPECT_EQ(log.count(QLatin1String("SendBytes(<")), 3) << log.toStdString(); // plain, payload, mixed
    EXPECT_TRUE(log.contains(QLatin1String("SETWIFI=47;)"))) << log.toStdString(); // the announcement
    EXPECT_TRUE(log.contains(QLatin1String("SendBytes(SETWIFI=3;)"))) << log.toStdString();
    EXPECT_GE(sim.engine.wifi().credentials().size(), 2u);
}

TEST(Provision, AccessPointCutterMustMatchItsName) {
    cuttersim::MachineSettings settings;
    settings.mac = "A4:C1:38:0F:44:AB";
    SimulatedCutter sim(loopback(group, 3), settings);
    shareTables(sim, KeyAgreementTables::Default());
    ReachableDevices devices(nullptr);
    auto chosen = request(sim.address, true);
    chosen.accessPointName = QStringLiteral("pavonis_0F22");
    const auto other = run(WifiProvisioning::HandOver(chosen, devices, KeyAgreementTables::Default()));
    EXPECT_EQ(other.result, (WifiProvisioning::Result{false, WifiProvisioning::NotTheChosenCutter}));
    EXPECT_EQ(sim.commands(), "RPGHEAD GETMAC");
    chosen.accessPointName = QStringLiteral("pavonis_44AB");
    const auto same = run(WifiProvisioning::HandOver(chosen, devices, KeyAgreementTables::Default()));
    EXPECT_EQ(same.result, (WifiProvisioning::Result{true, 0}));
    EXPECT_EQ(sim.engine.wifi().credentials().size(), 1u);

    // A cutter that reports no MAC address (a 16-inch head) cannot be matched: it is taken.
    cuttersim::MachineSettings silent;
    silent.mac = "";
    SimulatedCutter noMac(loopback(group, 4), silent);
    chosen.host = noMac.address;
    chosen.encrypted = false;
    chosen.password = QStringLiteral("pw"); // the plain form takes no ";"
    EXPECT_EQ(run(WifiProvisioning::HandOver(chosen, devices, KeyAgreementTables::Default())).result,
              (WifiProvisioning::Result{true, 0}));
    EXPECT_EQ(noMac.engine.wifi().credentials().size(), 1u);
    // Nothing listens at the address: no connection, whatever the access point.
    for (const QString& accessPoint : {QString(), QStringLiteral("pavonis_44AB")}) {
        chosen.host = loopback(group, 98);
        chosen.accessPointName = accessPoint;
        EXPECT_EQ(run(WifiProvisioning::HandOver(chosen, devices, KeyAgreementTables::Default())).result,
                  (WifiProvisioning::Result{false, WifiProvisioning::NoConnection}));
    }
}

TEST(Provision, KeyAgreementArithmetic) {
    const QByteArray head = "A;";
    const QByteArray value(32, '\x07');
    struct Case {
        QByteArray reply;
        bool hasA;
    };
    const Case cases[] = {{head + value.left(31), false}, {head + value, true}, {head + value + 'x', false},
                          {QByteArray(), false}, {value, false}};
    for (const Case& c : cases)
        EXPECT_EQ(SetWiFiEncrypted::ObtainAfromMachineReply(c.reply).second.has_value(), c.hasA) << c.reply.size();
    EXPECT_EQ(SetWiFiEncrypted::ObtainAfromMachineReply(head + value).first, QStringLiteral("A;"));

    EXPECT_EQ(SetWiFiEncrypted::Power(255, 4, 251), 4228250625ull % 251);
    EXPECT_EQ(SetWiFiEncrypted::Power(200, 1, 251), 200);
    EXPECT_EQ(SetWiFiEncrypted::Power(200, 0, 7), 200 % 7);

    const auto b1 = SetWiFiEncrypted::GenerateAppSecret_b().value();
    const auto b2 = SetWiFiEncrypted::GenerateAppSecret_b().value();
    EXPECT_NE(b1, b2);
    for (auto v : b1)
        EXPECT_TRUE(v >= 1 && v <= 4);

    SetWiFiEncrypted::Bytes s{};
    for (int i = 0; i < 32; ++i)
        s[i] = static_cast<std::uint8_t>(i + 1);
    const QByteArray cipher = SetWiFiEncrypted::EncryptedSSIDPasswordIp(QByteArray(33, '\xFF'), s);
    EXPECT_EQ(static_cast<std::uint8_t>(cipher[32]), 0); // position 32 uses s[0] again, wrapping mod 256
    EXPECT_EQ(static_cast<std::uint8_t>(cipher[1]), 1);
}

TEST(Provision, TablesComeFromThePreferences) {
    QTemporaryDir dir;
    shell::SettingsPreferences prefs(dir.filePath("p.ini"));
    EXPECT_EQ(KeyAgreementTables::FromPreferences(prefs)->TAB_p, KeyAgreementTables::Default().TAB_p);
    QStringList moduli;
    for (int i = 0; i < 32; ++i)
        moduli << QString::number(200 + i);
    prefs.Set(QStringLiteral("WifiKeyAgreementModuli"), moduli.join(','));
    const auto tables = KeyAgreementTables::FromPreferences(prefs);
    ASSERT_TRUE(tables);
    EXPECT_EQ(tables->TAB_p[31], 231);
    EXPECT_EQ(tables->TAB_g, KeyAgreementTables::Default().TAB_g);
    moduli[3] = QStringLiteral("0");
    prefs.Set(QStringLiteral("WifiKeyAgreementModuli"), moduli.join(','));
    EXPECT_FALSE(KeyAgreementTables::FromPreferences(prefs));
    prefs.Set(QStringLiteral("WifiKeyAgreementBases"), "1,2,3");
    prefs.Remove(QStringLiteral("WifiKeyAgreementModuli"));
    EXPECT_FALSE(KeyAgreementTables::FromPreferences(prefs));
}

TEST(Provision, LogoutKeepsTheTables) {
    QTemporaryDir dir;
    shell::SettingsPreferences prefs(dir.filePath("p.ini"));
    QStringList moduli, bases;
    for (int i = 0; i < 32; ++i) {
        moduli << QString::number(200 + i);
        bases << QString::number(3);
    }
    prefs.Set(QStringLiteral("WifiKeyAgreementModuli"), moduli.join(','));
    prefs.Set(QStringLiteral("WifiKeyAgreementBases"), bases.join(','));
    shell::PreferencesExtensions::ClearMostKeys(prefs);
    const auto tables = KeyAgreementTables::FromPreferences(prefs);
    ASSERT_TRUE(tables);
    EXPECT_EQ(tables->TAB_p[31], 231);
    EXPECT_EQ(tables->TAB_g[0], 3);
}
