// The machine information and firmware update popups in an offscreen window,
// driven by clicks, over the real services and peers of MachinePopupsFixture.
#include "MachinePopupsFixture.h"
#include "PopupScreenshots.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QtQml/qqmlextensionplugin.h>

#include "TestPagesPlugin.h"

using namespace machinepopups;

namespace {

const QString kPopupWait = QStringLiteral("Please Wait") + QChar(0x2026);

class MachinePopupsPage : public MachinePopupsFixture {
protected:
    QQuickItem* Shown(const char* name) { return harness->FindShown(QString::fromLatin1(name)); }
    QString ShownText(const char* name) {
        QQuickItem* item = Shown(name);
        return item ? item->property("text").toString() : QString();
    }
    bool WaitForText(const QString& text, int ms = 15000) {
        return QTest::qWaitFor([&] { return ShownText("informationText") == text; }, ms);
    }
    // Screenshots in both themes and at two window sizes.
    void Screenshots(const QString& name) { testing_support::ScreenshotsInBothThemesAndSizes(*harness, name); }
    void TapBackground() {
        harness->ClickAt(QPointF(10, 10));
        harness->Settle();
    }
};

} // namespace

TEST_F(MachinePopupsPage, InformationWaitsThenShowsLinesAndCopiesWithAStamp) {
    testing_support::SimulatedCutter cutter(PopupLoopback(20), "a4:c1:38:0f:22:9e", "PGKESTL");
    cutter.frontEnd.faults().replyDelayMs = 300; // long enough to see the waiting state
    ASSERT_TRUE(harness->Navigate(QStringLiteral("CraftingMachineInformationPopup"),
                                  With(Machine(CraftingMachineConnectionType::wifi, PopupLoopback(20))))
                    .Success);
    harness->Settle();
    ASSERT_NE(Shown("machineInformationCard"), nullptr);
    EXPECT_EQ(Shown("machineInformationCard")->width(), 380);
    EXPECT_EQ(ShownText("informationText"), kPopupWait);
    EXPECT_FALSE(Shown("copyToClipboardButton")->isEnabled());
    Screenshots(QStringLiteral("machine-information-waiting"));

    ASSERT_TRUE(QTest::qWaitFor([&] { return ShownText("informationText").contains("Wi-Fi Firmware Version"); }, 15000));
    EXPECT_TRUE(ShownText("informationText").startsWith(QStringLiteral("IP: 127.9.186.20\r\n")));
    EXPECT_TRUE(Shown("copyToClipboardButton")->isEnabled());
    Screenshots(QStringLiteral("machine-information-shown"));
    harness->Click(Shown("copyToClipboardButton"));
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(copied.startsWith(ShownText("informationText") + QStringLiteral("\r\n")));
    EXPECT_EQ(copied.size(), ShownText("informationText").size() + 2 + 19);
    EXPECT_NE(Shown("machineInformationCard"), nullptr); // copying leaves it open

    harness->Click(Shown("okButton"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Shown("machineInformationCard") == nullptr; }, 3000));

    ASSERT_TRUE(harness->Navigate(QStringLiteral("CraftingMachineInformationPopup")).Success);
    harness->Settle();
    EXPECT_EQ(ShownText("informationText"), kPopupWait); // no getter: it keeps waiting
    TapBackground();
    EXPECT_TRUE(QTest::qWaitFor([&] { return Shown("machineInformationCard") == nullptr; }, 3000));
}

TEST_F(MachinePopupsPage, FirmwareStatusFollowsEachStageAndCancelCloses) {
    testing_support::SimulatedCutter cutter(PopupLoopback(21), "a4:c1:38:0f:22:9e", "PGKESTL");
    Offer({FirmwarePart('1', 2000), FirmwarePart('2', 2000)});
    ScriptDownload(QStringLiteral("/updatecheck/pavonis/"), std::nullopt, {}, 4000);
    ASSERT_TRUE(harness->Navigate(QStringLiteral("CraftingFirmwareUpdatePopup"),
                                  With(Machine(CraftingMachineConnectionType::wifi, PopupLoopback(21))))
                    .Success);
    harness->Settle();
    EXPECT_EQ(Shown("firmwareUpdateCard")->width(), 380);
    EXPECT_EQ(Shown("confirmButton"), nullptr);
    EXPECT_EQ(ShownText("cancelButton"), QStringLiteral("Cancel"));
    Screenshots(QStringLiteral("firmware-waiting"));
    ASSERT_TRUE(WaitForText(Text("crafting_firmware_ug_determine_version")));
    Screenshots(QStringLiteral("firmware-determining"));
    ASSERT_TRUE(WaitForText(QStringLiteral("An update is available. This will be applied in 2 parts.")));
    ASSERT_NE(Shown("confirmButton"), nullptr);
    EXPECT_EQ(ShownText("confirmButton"), QStringLiteral("Update Now"));
    Screenshots(QStringLiteral("firmware-offered"));

    harness->Click(Shown("confirmButton"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ShownText("informationText").startsWith("Applying update part 1 of 2"); },
                                15000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Shown("confirmButton") != nullptr; }, 5000));
    EXPECT_EQ(ShownText("confirmButton"), QStringLiteral("OK"));
    Screenshots(QStringLiteral("firmware-part-applied"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return cutter.frontEnd.connectionsOpen() == 1; }, 3000));

    harness->Click(Shown("cancelButton"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Shown("firmwareUpdateCard") == nullptr; }, 3000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return cutter.frontEnd.connectionsOpen() == 0; }, 3000));

    // Errors end in their text with only Cancel; a background tap closes.
    server.Firmware().SetLive(std::nullopt);
    ScriptDownload(QStringLiteral("/updatecheck/pavonis/"), 500, "{}");
    ASSERT_TRUE(harness->Navigate(QStringLiteral("CraftingFirmwareUpdatePopup"),
                                  With(Machine(CraftingMachineConnectionType::wifi, PopupLoopback(21))))
                    .Success);
    ASSERT_TRUE(WaitForText(QStringLiteral("An error has occurred. Please try again later.")));
    EXPECT_EQ(Shown("confirmButton"), nullptr);
    Screenshots(QStringLiteral("firmware-error"));
    TapBackground();
    EXPECT_TRUE(QTest::qWaitFor([&] { return Shown("firmwareUpdateCard") == nullptr; }, 3000));
}

TEST_F(MachinePopupsPage, HelpGlyphOpensEachPopupsOwnTopic) {
    const struct {
        const char* popup;
        const char* topic;
    } cases[] = {
        {"CraftingMachineInformationPopup", "helpid_crafting_machine_crafting_machine_info_popup"},
        {"CraftingFirmwareUpdatePopup", "helpid_crafting_machine_crafting_firmware_update_popup"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.popup);
        ASSERT_TRUE(harness->Navigate(QString::fromLatin1(c.popup)).Success);
        harness->Settle();
        now += 5000;
        harness->Click(Shown("helpGlyph"));
        EXPECT_EQ(help.ShownTopic(*harness), QString::fromLatin1(c.topic));
        bool back = false;
        harness->Navigation().GoBackAsync().then([&back](shell::NavigationResult) { back = true; });
        EXPECT_TRUE(QTest::qWaitFor([&back] { return back; }, 3000));
    }
}
