// Designs pushed to the editor through the real message channel of the local
// cloud: each is asked about in the offscreen window, in turn, and an accepted
// one is inserted into the open design as one undo entry.
#include "../cloud/AccountTestSupport.h"
#include "../cloud/ChannelTestSupport.h"
#include "BigDesigns.h"
#include "ProbeViewModel.h"
#include "PushReceiverTest.h"
#include "QuickHarness.h"

#include "cloud/files/KyxReading.h"
#include "cloud/messages/LarkspurMessageReceiver.h"
#include "document/UndoRedoManager.h"
#include "editor/viewmodel/CraftingMachineCanvasPageViewModel.h"
#include "shell/II18n.h"
#include "shell/dialogs/IPageDialogService.h"
#include "shell/viewmodels/ClickHandler.h"

#include <QSysInfo>
#include <QTest>

#include <sstream>
#include <QtQml/qqmlextensionplugin.h>

#include "TestPagesPlugin.h"

namespace {

using push_support::Kyx;

QByteArray Base64(const std::string& text) { return QByteArray::fromStdString(text).toBase64(); }

class EditorPushedDesigns : public PushReceiverTest {
public:
    void SetUp() override {
        PushReceiverTest::SetUp();
        if (IsSkipped())
            return;
        ASSERT_TRUE(harness.Navigate("/NavigationPage/Start").Success);
        editor::EditorServices services;
        services.preferences = preferences;
        services.i18n = harness.Registry().resolve<shell::II18n>();
        services.dialogs = harness.Registry().resolve<shell::IPageDialogService>();
        services.larkspur = receiver;
        vm = std::make_unique<editor::CraftingMachineCanvasPageViewModel>(std::move(services));
        vm->Initialize({});
        vm->OnNavigatedTo({});
        ASSERT_TRUE(vm->IsPushedDesignHooked());
        WaitUntilHooked();
    }
    void TearDown() override {
        // The editor unhooks before the channel goes.
        vm.reset();
        harness.Settle();
        receiver.reset();
        PushReceiverTest::TearDown();
    }

    shell::NavigationTable MakeTable() {
        shell::NavigationTable table;
        table.page("Start", QStringLiteral("Stitchwork.TestPages"), "ProbePage", [this](shell::ServiceRegistry&) {
            return std::make_unique<testpages::ProbeViewModel>("Start", log);
        });
        table.navigationContainer();
        return table;
    }

    void WaitUntilHooked() {
        ASSERT_TRUE(QTest::qWaitFor([&] { return receiver->ObserverCount() > 0; }, 5000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return RegisteredWithHub(); }, 5000));
    }
    // The question or alert on screen (message and visible buttons), answered with `button`.
    QStringList Answer(const char* button, const QString& shot) {
        if (!QTest::qWaitFor([&] { return harness.Find("alertMessage") != nullptr; }, 8000))
            return {};
        harness.Settle();
        harness.Screenshot(shot);
        QStringList texts{harness.Find("alertTitle")->property("text").toString(),
                          harness.Find("alertMessage")->property("text").toString()};
        const QPointer<QQuickItem> shown = harness.Find("alertMessage");
        harness.Click(harness.Find(button));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !shown || harness.Find("alertMessage") != shown; }, 5000));
        harness.Settle();
        return texts;
    }
    document::ICraftingDocument& Doc() { return *vm->CraftingDocument(); }
    int Undos() { return Doc().UndoRedoManager().UndoCount(); }

    QStringList log;
    testing_support::QuickHarness harness{MakeTable()};
    std::unique_ptr<editor::CraftingMachineCanvasPageViewModel> vm;
    const QString sender = QSysInfo::machineHostName();
};

TEST_F(EditorPushedDesigns, AnAcceptedDesignIsInsertedAsOneUndoEntryAndADeclinedOneIgnored) {
    if (IsSkipped())
        return;
    const int repaints = vm->SvgElementCounter();
    Push("rose.kyx", Base64(Kyx(2)));
    EXPECT_EQ(Answer("alertAccept", "editor-pushed-question"),
              QStringList({"", "Accept file rose.kyx (" + sender + ")"}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Undos() == 1; }, 5000));
    EXPECT_EQ(Doc().RootElement()->Children().size(), 1u) << "the two paths come as one group";
    EXPECT_EQ(Doc().SelectedObjects().toVector().size(), 2u);
    EXPECT_GT(vm->SvgElementCounter(), repaints);

    Push("no.kyx", Base64(Kyx(1)));
    EXPECT_EQ(Answer("alertCancel", "editor-pushed-declined").value(1), "Accept file no.kyx (" + sender + ")");
    QTest::qWait(300);
    EXPECT_EQ(Undos(), 1);
    EXPECT_EQ(vm->Insert()->PendingPushedDesigns(), 0);
}

TEST_F(EditorPushedDesigns, TwoDesignsCloseTogetherAreBothAskedInTurn) {
    if (IsSkipped())
        return;
    // A tap anywhere just before must not drop a design unasked.
    shell::ClickHandler::Instance().IsDoubleClick();
    Push("one.kyx", Base64(Kyx(1)));
    Push("two.kyx", Base64(Kyx(3)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return vm->Insert()->PendingPushedDesigns() == 2; }, 8000));
    EXPECT_EQ(Answer("alertAccept", "editor-pushed-first").value(1), "Accept file one.kyx (" + sender + ")");
    EXPECT_EQ(Answer("alertAccept", "editor-pushed-second").value(1), "Accept file two.kyx (" + sender + ")");
    ASSERT_TRUE(QTest::qWaitFor([&] { return Undos() == 2; }, 5000));
    EXPECT_EQ(Doc().RootElement()->Children().size(), 2u);
}

// An accepted design that takes long to read is read on a worker under the
// page's busy indicator: the window never stalls for as long as reading it
// takes, and the design still lands as one undo entry.
TEST_F(EditorPushedDesigns, ABigDesignIsReadWhileTheWindowAnswers) {
    if (IsSkipped())
        return;
    constexpr int kSegments = 200'000;
    const QByteArray big = testing_support::LongPathKyx(kSegments);
    const qint64 readMs = testing_support::MillisecondsOf([&] {
        std::istringstream stream(big.toStdString());
        EXPECT_NE(cloud::KyxReading::Read(stream).document, nullptr);
    });
    Push("long.kyx", big.toBase64());
    ASSERT_TRUE(QTest::qWaitFor([&] { return harness.Find("alertMessage") != nullptr; }, 8000));
    int busyTicks = 0;
    testing_support::WindowStallWatch watch([&] {
        busyTicks += vm->Insert()->IsReadingFile() ? 1 : 0;
        return true;
    });
    EXPECT_EQ(Answer("alertAccept", "editor-pushed-big").value(1), "Accept file long.kyx (" + sender + ")");
    ASSERT_TRUE(QTest::qWaitFor([&] { return Undos() == 1; }, 10000));
    EXPECT_LT(watch.Stop(), readMs / 2) << "reading took " << readMs << " ms";
    EXPECT_GE(busyTicks, 5) << "the window served its timer under the busy indicator";
    EXPECT_FALSE(vm->Insert()->IsReadingFile());
    EXPECT_EQ(Doc().Elements().toVector().size(), 1u);
}

TEST_F(EditorPushedDesigns, ABrokenDesignIsReportedAndChangesNothing) {
    if (IsSkipped())
        return;
    std::string newer = Kyx(1);
    newer.replace(newer.find("version=\"1.0\""), 13, "version=\"9.0\"");
    for (const auto& [file, text] : {std::pair<QString, std::string>{"broken.kyx", "<kyx version=\"1.0\" width="},
                                     std::pair<QString, std::string>{"newer.kyx", newer}}) {
        SCOPED_TRACE(file.toStdString());
        Push(file, Base64(text));
        ASSERT_FALSE(Answer("alertAccept", "editor-pushed-accept-" + file).isEmpty());
        EXPECT_EQ(Answer("alertCancel", "editor-pushed-failed-" + file),
                  QStringList({"", "Failed to open file " + file}));
        EXPECT_EQ(Undos(), 0);
        EXPECT_TRUE(Doc().RootElement()->Children().empty());
    }
}

} // namespace
