#include "CutterTestSupport.h"
#include "cutter/machines/CraftingMachinesJson.h"
#include "cutter/machines/CraftingMachinesService.h"
#include "cutter/usb/PavonisUsbFactoryNull.h"
#include "shell/preferences/SettingsPreferences.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <functional>
#include <gtest/gtest.h>

using namespace cutter;
using cuttertest::loopback;
using cuttertest::run;

namespace {
constexpr int machinesGroup = 60;

CraftingMachinesItemPtr machine(std::optional<QString> mac, std::optional<QString> name,
                                CraftingMachineConnectionType type = CraftingMachineConnectionType::wifi) {
    auto item = std::make_shared<CraftingMachinesItem>();
    item->SetMacAddress(std::move(mac));
    item->SetMachineName(std::move(name));
    item->SetConnectionType(type);
    return item;
}

QStringList names(const ICraftingMachinesService& service) {
    QStringList list;
    for (const auto& item : service.Machines())
        list << item->DisplayName() + (item->IsDefault() ? QStringLiteral("*") : QString());
    return list;
}

class MachinesTest : public ::testing::Test {
protected:
    QString file() const { return dir.filePath(QStringLiteral("prefs.ini")); }
    std::shared_ptr<shell::SettingsPreferences> prefs() { return std::make_shared<shell::SettingsPreferences>(file()); }
    std::unique_ptr<CraftingMachinesService> service() {
        return std::make_unique<CraftingMachinesService>(prefs(), std::make_shared<PavonisUsbFactoryNull>());
    }
    QString stored() { return prefs()->Get(QStringLiteral("CraftingMachines"), "<none>"); }

    QTemporaryDir dir;
};
} // namespace

TEST_F(MachinesTest, StoredJsonHasTheMembersInOrderAndReadsBack) {
    {
        auto s = service();
        EXPECT_TRUE(s->Machines().empty());
        EXPECT_EQ(stored(), "<none>"); // nothing written before the first writing operation
        auto item = machine(QStringLiteral("A4:C1:38:0F:22:9E"), std::nullopt);
        item->SetLastKnownIPAddress(QStringLiteral("10.0.0.7"));
        item->SetMachineSize(CraftingMachineSize::_24inch);
        item->SetAccessPointNameFromMacAddress();
        s->SetDefaultMachine(*s->AddOrMergeMachine(*item));
    }
    const QJsonArray array = QJsonDocument::fromJson(stored().toUtf8()).array();
    ASSERT_EQ(array.size(), 1);
    const QJsonObject object = array.first().toObject();
    const QString text = stored();
    const QStringList order{"accessPointName", "mDNSName", "lastKnownIPAddress", "macAddress", "machineSize",
                            "connectionType", "machineName", "isDefault", "isSelected", "displayName"};
    qsizetype last = -1;
    for (const QString& name : order) {
        const qsizetype at = text.indexOf(QLatin1Char('"') + name + QLatin1Char('"'));
        EXPECT_GT(at, last) << name.toStdString();
        last = at;
    }
    EXPECT_EQ(object["accessPointName"].toString(), "pavonis_229E");
    EXPECT_TRUE(object["mDNSName"].isNull());
    EXPECT_EQ(object["machineSize"].toInt(), 2);
    EXPECT_EQ(object["connectionType"].toInt(), 1);
    EXPECT_TRUE(object["machineName"].isNull());
    EXPECT_TRUE(object["isDefault"].toBool());
    EXPECT_EQ(object["displayName"].toString(), "pavonis_229E");

    auto reopened = service();
    ASSERT_EQ(reopened->Machines().size(), 1u);
    const auto& item = *reopened->Machines().front();
    EXPECT_EQ(item.MachineSize(), CraftingMachineSize::_24inch);
    EXPECT_EQ(item.LastKnownIPAddress(), QStringLiteral("10.0.0.7"));
    EXPECT_FALSE(item.MachineName().has_value());
    EXPECT_TRUE(item.IsDefault());
}

TEST_F(MachinesTest, MergeKeepsSavedValuesOnlyForExactlyOneMatch) {
    auto s = service();
    auto saved = machine(QStringLiteral("aa:01"), QStringLiteral("Studio"));
    saved->SetMachineSize(CraftingMachineSize::_12inch);
    s->AddOrMergeMachine(*saved);
    s->AddOrMergeMachine(*machine(QStringLiteral("bb:02"), QStringLiteral("Other")));

    // Same MAC and type, no name or size: both taken from the saved entry; it moves last and is default.
    auto again = machine(QStringLiteral("aa:01"), std::nullopt);
    again->SetLastKnownIPAddress(QStringLiteral("10.0.0.9"));
    const auto merged = s->AddOrMergeMachine(*again);
    EXPECT_EQ(merged->MachineName(), QStringLiteral("Studio"));
    EXPECT_EQ(merged->MachineSize(), CraftingMachineSize::_12inch);
    EXPECT_EQ(merged->LastKnownIPAddress(), QStringLiteral("10.0.0.9"));
    EXPECT_EQ(names(*s), (QStringList{"Other", "Studio*"}));

    // An empty name is a value: it is not replaced by the saved one.
    const auto emptyName = s->AddOrMergeMachine(*machine(QStringLiteral("aa:01"), QString()));
    EXPECT_EQ(emptyName->MachineName(), QString());

    // USB for a machine saved as Wi-Fi: the Wi-Fi entry goes, nothing is merged.
    const auto usb = s->AddOrMergeMachine(*machine(QStringLiteral("bb:02"), std::nullopt, CraftingMachineConnectionType::usb));
    EXPECT_FALSE(usb->MachineName().has_value());
    EXPECT_FALSE(usb->IsDefault());
    ASSERT_EQ(s->Machines().size(), 2u);
    EXPECT_EQ(s->Machines().back()->ConnectionType(), CraftingMachineConnectionType::usb);

    EXPECT_EQ(stored(), "<none>"); // adding alone writes nothing
}

TEST_F(MachinesTest, CuttersWithoutAMacAreTheSameOnlyAtTheSameAddress) {
    // A cutter added by address may report no MAC (or an empty one).
    auto byAddress = [](std::optional<QString> mac, const char* name, const char* address,
                        CraftingMachineConnectionType type = CraftingMachineConnectionType::wifi) {
        auto item = machine(std::move(mac), QString::fromLatin1(name), type);
        item->SetLastKnownIPAddress(QString::fromLatin1(address));
        return item;
    };
    struct Case {
        const char* what;
        CraftingMachinesItemPtr second;
        QStringList kept;
    };
    const Case cases[] = {
        {"no MAC, another address", byAddress(std::nullopt, "B", "127.0.0.2"), {"A", "B*"}},
        {"an empty MAC, another address", byAddress(QString(), "B", "127.0.0.2"), {"A", "B*"}},
        {"no MAC, the same address", byAddress(std::nullopt, "B", "127.0.0.1"), {"B*"}},
        {"a MAC, the same address", byAddress(QStringLiteral("aa:01"), "B", "127.0.0.1"), {"A", "B*"}},
        {"no MAC, the same address over USB",
         byAddress(std::nullopt, "B", "127.0.0.1", CraftingMachineConnectionType::usb), {"A", "B*"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prefs()->Remove(QStringLiteral("CraftingMachines"));
        auto s = service();
        s->SetDefaultMachine(*s->AddOrMergeMachine(*byAddress(std::nullopt, "A", "127.0.0.1")));
        s->SetDefaultMachine(*s->AddOrMergeMachine(*c.second));
        EXPECT_EQ(names(*s), c.kept);
        EXPECT_EQ(names(*service()), c.kept) << "as stored";
    }
}

TEST_F(MachinesTest, TwoSavedMatchesMergeNothing) {
    // Two entries with one MAC and type can only come from the stored list.
    prefs()->Set(QStringLiteral("CraftingMachines"),
                 R"([{"macAddress":"m","machineName":"A","connectionType":1},{"macAddress":"m","machineName":"B","connectionType":1}])");
    auto s = service();
    const auto added = s->AddOrMergeMachine(*machine(QStringLiteral("m"), std::nullopt));
    EXPECT_FALSE(added->MachineName().has_value());
    EXPECT_EQ(s->Machines().size(), 1u);
}

TEST_F(MachinesTest, ReplaceDeleteAndDefaultMatchByMacThenName) {
    auto s = service();
    int changed = 0;
    QObject::connect(s.get(), &ICraftingMachinesService::OnMachinesListChanged, [&changed](QObject*) { ++changed; });
    s->SetDefaultMachine(*machine(QStringLiteral("aa"), QStringLiteral("A")));
    EXPECT_EQ(changed, 0); // empty list: nothing at all
    EXPECT_EQ(stored(), "<none>");

    s->AddOrMergeMachine(*machine(QStringLiteral("aa"), QStringLiteral("A")));
    s->AddOrMergeMachine(*machine(std::nullopt, QStringLiteral("B")));
    s->SetDefaultMachine(*machine(QStringLiteral("aa"), QStringLiteral("ignored")));
    EXPECT_EQ(names(*s), (QStringList{"A*", "B"}));
    s->SetDefaultMachine(*machine(QStringLiteral("zz"), QStringLiteral("B"))); // MAC given: no name match
    EXPECT_EQ(names(*s), (QStringList{"A*", "B"}));

    auto replacement = std::make_shared<CraftingMachinesItem>(); // no MAC: matched by name
    replacement->SetMachineName(QStringLiteral("B"));
    replacement->SetLastKnownIPAddress(QStringLiteral("10.1.1.1"));
    s->ReplaceMachine(replacement);
    EXPECT_EQ(s->Machines().back(), replacement);

    s->DeleteMachine(*machine(QStringLiteral("aa"), std::nullopt));
    EXPECT_EQ(names(*s), (QStringList{"B"}));
    s->DeleteMachine(*machine(QStringLiteral("nomatch"), std::nullopt)); // still writes and notifies
    EXPECT_EQ(changed, 7);
    EXPECT_EQ(service()->Machines().size(), 1u);
}

TEST_F(MachinesTest, DisplayNameAndItemNotifications) {
    struct Case {
        std::optional<QString> name, accessPoint;
        QString display;
    };
    const Case cases[] = {
        {QStringLiteral("Mine"), QStringLiteral("pavonis_44AB"), "Mine"},
        {QString(), QStringLiteral("pavonis_44AB"), "pavonis_44AB"},
        {std::nullopt, QString(), ""},
        {QString(), std::nullopt, "???"},
    };
    for (const Case& c : cases) {
        CraftingMachinesItem item;
        item.SetMachineName(c.name);
        item.SetAccessPointName(c.accessPoint);
        EXPECT_EQ(item.DisplayName(), c.display);
        EXPECT_EQ(item.ToString(), c.display);
    }
    CraftingMachinesItem item;
    item.SetMacAddress(QStringLiteral("0"));
    item.SetAccessPointNameFromMacAddress(); // too short: unchanged
    EXPECT_FALSE(item.AccessPointName().has_value());
}

TEST_F(MachinesTest, EverySetterAnnouncesItsChange) {
    using Item = CraftingMachinesItem;
    struct Case {
        std::function<void(Item&)> set;
        QStringList announced; // the first time; the same value again announces only "DisplayName" when listed
    };
    const Case cases[] = {
        {[](Item& i) { i.SetAccessPointName(QStringLiteral("pavonis_44AB")); }, {"AccessPointName", "DisplayName"}},
        {[](Item& i) { i.SetmDNSName(QStringLiteral("cutter")); }, {"mDNSName"}},
        {[](Item& i) { i.SetLastKnownIPAddress(QStringLiteral("127.0.0.1")); }, {"LastKnownIPAddress"}},
        {[](Item& i) { i.SetMacAddress(QStringLiteral("aa:bb")); }, {"MacAddress"}},
        {[](Item& i) { i.SetMachineSize(CraftingMachineSize::_12inch); }, {"MachineSize"}},
        {[](Item& i) { i.SetConnectionType(CraftingMachineConnectionType::wifi); }, {"ConnectionType"}},
        {[](Item& i) { i.SetMachineName(QStringLiteral("Mine")); }, {"MachineName", "DisplayName"}},
        {[](Item& i) { i.SetIsDefault(true); }, {"IsDefault"}},
        {[](Item& i) { i.SetIsSelected(true); }, {"IsSelected"}},
    };
    for (const Case& c : cases) {
        Item item;
        QStringList seen;
        item.Subscribe([&seen](std::string_view name) { seen << QString::fromLatin1(name.data(), name.size()); });
        c.set(item);
        EXPECT_EQ(seen, c.announced);
        seen.clear();
        c.set(item);
        EXPECT_EQ(seen, c.announced.contains("DisplayName") ? QStringList{"DisplayName"} : QStringList{})
            << c.announced.front().toStdString();

        // A clone carries the values, not the subscribers.
        const auto clone = item.Clone();
        seen.clear();
        clone->SetMachineName(QStringLiteral("Other"));
        EXPECT_TRUE(seen.isEmpty());
        EXPECT_EQ(clone->MacAddress(), item.MacAddress());
        EXPECT_EQ(clone->IsSelected(), item.IsSelected());
    }
}

TEST_F(MachinesTest, UnreadableStoredListIsKeptAside) {
    const QString broken = QStringLiteral("[{\"macAddress\":");
    prefs()->Set(QStringLiteral("CraftingMachines"), broken);
    {
        auto s = service();
        EXPECT_TRUE(s->Machines().empty());
        s->SetDefaultMachine(*s->AddOrMergeMachine(*machine(QStringLiteral("aa"), QStringLiteral("New"))));
    }
    EXPECT_EQ(prefs()->Get(QStringLiteral("CraftingMachinesUnreadable"), ""), broken);
    service(); // the same broken value is not stored twice
    prefs()->Set(QStringLiteral("CraftingMachines"), "{}");
    service();
    EXPECT_EQ(prefs()->Get(QStringLiteral("CraftingMachinesUnreadable"), ""), broken);
    EXPECT_EQ(prefs()->Get(QStringLiteral("CraftingMachinesUnreadable1"), ""), "{}");
    EXPECT_FALSE(prefs()->ContainsKey(QStringLiteral("CraftingMachinesUnreadable2")));
}

// Numbers beyond 32 bits used to wrap (or, as floating point, be undefined);
// they make the stored list unreadable like any other bad value.
TEST(MachinesJson, NumbersOutside32BitsMakeTheListUnreadable) {
    const std::pair<const char*, std::optional<std::int32_t>> cases[] = {
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2.0", 2},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"4294967298", std::nullopt},          // would wrap to 2
        {"50777777777777777000", std::nullopt}, // beyond 64 bits: read as floating point
        {"1e300", std::nullopt},
        {"1.5", std::nullopt},
    };
    for (const auto& [number, size] : cases) {
        for (const char* member : {"machineSize", "connectionType"}) {
            const auto text = QStringLiteral("[{\"%1\":%2}]").arg(QLatin1String(member), QLatin1String(number));
            const auto machines = CraftingMachinesJson::Read(text);
            ASSERT_EQ(machines.has_value(), size.has_value()) << text.toStdString();
            if (!size)
                continue;
            const auto& item = *machines->front();
            EXPECT_EQ(member == std::string_view("machineSize") ? static_cast<std::int32_t>(*item.MachineSize())
                                                               : static_cast<std::int32_t>(item.ConnectionType()),
                      *size)
                << text.toStdString();
        }
    }
}

TEST_F(MachinesTest, CollectMachineInfoFromAnAnsweringCutter) {
    cuttersim::MachineSettings settings;
    settings.headCode = "PGSFSLQB";
    cuttertest::SimulatedCutter sim(loopback(machinesGroup, 1), settings);
    ASSERT_TRUE(sim.listening);
    auto item = machine(QStringLiteral("a4:c1:38:0f:22:9e"), QStringLiteral("Desk"));
    item->SetLastKnownIPAddress(sim.address);
    const auto [status, info] = run(service()->CollectMachineInfo(item));
    EXPECT_EQ(status, CraftingMachinesInfoStatus::ok);
    ASSERT_TRUE(info);
    using T = CraftingMachinesInfoType;
    const CraftingMachinesInfo expected{
        {T::best_ip_address, sim.address}, {T::macAddress, "a4:c1:38:0f:22:9e"}, {T::is_wifi, "1"},
        {T::machineName, "Desk"}, {T::firmwareUpgradeID, "PGSFSLQB"}, {T::machinePID, "KESTREL-C16"},
        {T::softwareVersion, "1.4.2"}, {T::hardwareVersion, "2.1"}, {T::wifiFirmwareVersion, "3.2.1"}};
    EXPECT_EQ(*info, expected);
    EXPECT_EQ(sim.commands(), "RSVER RHVER RPGHEAD SETWIFI=3 RPID");
}

TEST_F(MachinesTest, CollectMachineInfoFromSilentOrAbsentMachines) {
    cuttertest::SimulatedCutter silent(loopback(machinesGroup, 2));
    silent.frontEnd.faults().noReply = true;
    using T = CraftingMachinesInfoType;
    struct Case {
        QString address;
        CraftingMachineConnectionType type;
        CraftingMachinesInfo expected;
    };
    const Case cases[] = {
        {silent.address, CraftingMachineConnectionType::wifi,
         {{T::best_ip_address, silent.address}, {T::macAddress, "aa:bb"}, {T::is_wifi, "1"}, {T::machineName, "Desk"}}},
        {loopback(machinesGroup, 3), CraftingMachineConnectionType::wifi,
         {{T::best_ip_address, loopback(machinesGroup, 3)}, {T::macAddress, "aa:bb"}, {T::is_wifi, "1"}, {T::machineName, "Desk"}}},
        {QString(), CraftingMachineConnectionType::usb, {{T::macAddress, "aa:bb"}, {T::is_usb, "1"}, {T::machineName, "Desk"}}},
    };
    for (const Case& c : cases) {
        auto item = machine(QStringLiteral("aa:bb"), QStringLiteral("Desk"), c.type);
        if (!c.address.isEmpty())
            item->SetLastKnownIPAddress(c.address);
        const auto [status, info] = run(service()->CollectMachineInfo(item));
        EXPECT_EQ(status, CraftingMachinesInfoStatus::errorCannotConnect);
        ASSERT_TRUE(info);
        EXPECT_EQ(*info, c.expected);
    }
    EXPECT_EQ(silent.commands(), "RSVER RSVER"); // asked twice, then nothing more
    EXPECT_FALSE(run(service()->CollectMachineInfo(nullptr)).second.has_value());
}

TEST_F(MachinesTest, SoftwareVersionAnsweredOnTheSecondAttemptIsOk) {
    cuttertest::SimulatedCutter sim(loopback(machinesGroup, 4));
    sim.frontEnd.faults().noReply = true;
    int seen = 0; // the observer runs before the reply is sent: the second query is answered
    sim.engine.setCommandObserver([&](const cuttersim::LoggedCommand&) { sim.frontEnd.faults().noReply = ++seen < 2; });
    auto item = machine(std::nullopt, QStringLiteral("Desk"));
    item->SetLastKnownIPAddress(sim.address);
    const auto [status, info] = run(service()->CollectMachineInfo(item));
    EXPECT_EQ(status, CraftingMachinesInfoStatus::ok);
    EXPECT_EQ(FindInfo(*info, CraftingMachinesInfoType::softwareVersion), QStringLiteral("1.4.2"));
}
