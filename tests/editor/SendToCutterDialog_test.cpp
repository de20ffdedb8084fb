// The send dialog's view model against a simulated cutter over loopback TCP:
// opening, sending a pass, following the cut, and a whole material.
#include "EditorTestSupport.h"

#include "SimulatorEngine.h"
#include "TcpFrontEnd.h"
#include "core/SystemClock.h"
#include "cutter/KestrelCommandFactoryFactory.h"
#include "cutter/plot/PltGenerator.h"
#include "cutter/tcp/CutterConnectionFactory.h"
#include "editor/catalogue/CraftingMaterialsService.h"
#include "editor/sendtocutter/SendToCutterPopupPageViewModel.h"
#include "shell/platform/Analytics.h"
#include "shell/config/RemoteConfigStatic.h"
#include "shell/dialogs/IPageDialogService.h"
#include "shell/helpers/CutAndMonitorPause.h"
#include "shell/localisation/I18n.h"
#include "shell/navigation/INavigationService.h"
#include "shell/viewmodels/ClickHandler.h"

#include <QCoro/QCoroTimer>
#include <QHostAddress>
#include <QTest>
#include <gtest/gtest.h>

#include <random>
#include <regex>

using namespace editor;
using VM = SendToCutterPopupPageViewModel;
using M = cutter::CutAndMonitorManager;

namespace {

constexpr int kGroup = 51;

QString Loopback(int n) { return QStringLiteral("127.9.%1.%2").arg(kGroup).arg(n); }

// The dialog host: alerts close at once and are kept in order.
struct AlertLog final : shell::IPageDialogService {
    QStringList alerts;
    QCoro::Task<> DisplayAlertAsync(QString, QString message, QString) override {
        alerts << message;
        co_return;
    }
    QCoro::Task<bool> DisplayAlertAsync(QString, QString message, QString, QString) override {
        alerts << message;
        co_return true;
    }
    QCoro::Task<QString> DisplayActionSheetAsync(QString, QString cancel, QString, QStringList) override {
        co_return cancel;
    }
    QCoro::Task<std::optional<QString>> DisplayPromptAsync(QString, QString, QString, QString, QString, int,
                                                           shell::Keyboard, QString) override {
        co_return std::nullopt;
    }
};

// The window's navigation: keeps what the dialog closed with.
struct NavigationLog final : shell::INavigationService {
    std::optional<shell::NavigationParameters> closedWith;
    QStringList opened;
    QCoro::Task<shell::NavigationResult> NavigateAsync(QString name, shell::NavigationParameters, std::optional<bool>,
                                                       bool) override {
        opened << name;
        co_return shell::NavigationResult::Ok();
    }
    QCoro::Task<shell::NavigationResult> GoBackAsync(shell::NavigationParameters parameters) override {
        closedWith = parameters;
        co_return shell::NavigationResult::Ok();
    }
};

struct Simulator {
    explicit Simulator(int n, cuttersim::MachineSettings settings = {})
        : address(Loopback(n)), engine(std::move(settings)), frontEnd(engine, QHostAddress(address)) {
        EXPECT_TRUE(frontEnd.listen());
    }
    // Everything but plot data, as command texts.
    QStringList Commands() const { return engine.commandTexts(); }
    QByteArray PlotBytes() const {
        QByteArray bytes;
        for (const auto& c : engine.log())
            if (c.isPlotData) bytes += c.raw;
        return bytes;
    }
    QString address;
    cuttersim::SimulatorEngine engine;
    cuttersim::TcpFrontEnd frontEnd;
};

bool WaitFor(const std::function<bool()>& condition, int ms = 8000) { return QTest::qWaitFor(condition, ms); }

struct Dialog {
    std::shared_ptr<shell::RemoteConfigStatic> config = std::make_shared<shell::RemoteConfigStatic>();
    std::shared_ptr<shell::I18n> i18n = std::make_shared<shell::I18n>(*config, nullptr);
    QTemporaryDir folder;
    std::shared_ptr<shell::SettingsPreferences> preferences =
        std::make_shared<shell::SettingsPreferences>(folder.filePath(QStringLiteral("settings.ini")));
    std::shared_ptr<AlertLog> alerts = std::make_shared<AlertLog>();
    NavigationLog navigation;
    shell::ClickHandler clicks;
    std::unique_ptr<VM> vm;

    Dialog() {
        SendToCutterServices s;
        s.Analytics = std::make_shared<shell::Analytics>();
        s.I18n = i18n;
        s.Navigation = &navigation;
        s.Clicks = &clicks;
        s.Preferences = preferences;
        s.PageDialogs = alerts;
        s.Catalogue = std::make_shared<CraftingMaterialsService>(config, i18n);
        s.FactoryMaker = std::make_shared<cutter::KestrelCommandFactoryFactory>();
        s.Clock = std::make_shared<core::SystemClock>();
        s.Timings.Pull = std::chrono::milliseconds(40);
        s.Timings.AfterFinishedPass = std::chrono::milliseconds(60);
        s.Timings.ButtonDisable = std::chrono::milliseconds(300);
        s.Timings.CloseWaitStep = std::chrono::milliseconds(20);
        vm = std::make_unique<VM>(std::move(s));
    }

    // Opens the dialog on a fresh connection to the simulator.
    void Open(const Simulator& sim, const std::string& elements, std::optional<SendToCutterSettings> settings = Settings()) {
        shell::NavigationParameters p;
        p.Add(QString::fromLatin1(VM::CraftingDocumentKey), QVariant::fromValue(OpenKyx(elements)));
        if (settings) p.Add(QString::fromLatin1(VM::SendToCutterSettingsKey), QVariant::fromValue(*settings));
        auto connection = QCoro::waitFor(cutter::CutterConnectionFactory::MakeTCPIPConnection(sim.address));
        p.Add(QString::fromLatin1(VM::CutterConnectionKey), QVariant::fromValue(connection));
        p.Add(QString::fromLatin1(VM::PrintAndCutMarkerRectFKey), QRectF(10, 20, 100, 200));
        QCoro::waitFor(vm->InitializeAsync(p));
    }

    static SendToCutterSettings Settings() {
        SendToCutterSettings s;
        s.MaterialColor = QColor(255, 255, 255);
        s.BladeKey = QStringLiteral("cut60");
        s.CutForce = 300, s.CutSpeed = 200, s.MinForce = 100, s.MaxForce = 900, s.MinSpeed = 50, s.MaxSpeed = 400;
        s.AllowCut = s.AllowDeboss = s.AllowEngrave = QStringLiteral("yes");
        return s;
    }

    std::optional<bool> Result() const {
        if (!navigation.closedWith) return std::nullopt;
        return navigation.closedWith->GetValue<bool>(QString::fromLatin1(VM::SendToCutterDialogResultKey));
    }
};

std::string Cut(const char* material = "#ffffff") {
    return std::string("<path crafting-type=\"cut\" fill=\"none\" stroke=\"#000000\" stroke-width=\"0.5\" material-color=\"") +
           material + "\" d=\"M 10 10 L 60 10 L 60 40 Z\" />";
}
std::string Pen(const char* penType) {
    return std::string("<path crafting-type=\"pen\" pen-type=\"") + penType +
           "\" fill=\"none\" stroke=\"#ff0000\" stroke-width=\"0.5\" material-color=\"#ffffff\" d=\"M 5 5 L 25 25\" />";
}

TEST(SendToCutterDialog, OpensOnThePageTheFeedStateAsks) {
    struct Case {
        const char* what;
        bool matLoaded;
        SendToCutterPage page;
    };
    const Case cases[] = {{"fed in", true, SendToCutterPage::InsertTools}, {"no mat", false, SendToCutterPage::LoadMat}};
    int n = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        cuttersim::MachineSettings settings;
        settings.matLoaded = c.matLoaded;
        Simulator sim(n++, settings);
        Dialog d;
        d.Open(sim, Cut());
        EXPECT_EQ(d.vm->VisiblePage(), c.page);
        EXPECT_EQ(d.vm->CutterIsFedIn(), c.matLoaded);
        EXPECT_FALSE(d.Result());
        EXPECT_TRUE(d.alerts->alerts.isEmpty());
        ASSERT_EQ(d.vm->Passes().size(), 1u);
        EXPECT_EQ(d.vm->Passes()[0].PathStatus, CuttingStatusEnum::next_one_to_send);
        EXPECT_EQ(d.vm->CuttingForce(), 300);
        EXPECT_DOUBLE_EQ(d.vm->CuttingOffset(), 0.35);
    }
}

TEST(SendToCutterDialog, NeverReportedFeedStateOpensOnInsertTools) {
    cuttersim::MachineSettings settings;
    settings.fixedReplies[QByteArray("BD:36")] = QByteArray("garbage");
    Simulator sim(3, settings);
    Dialog d;
    d.Open(sim, Cut(), std::nullopt);
    EXPECT_FALSE(d.vm->CutterIsFedIn().has_value());
    EXPECT_EQ(d.vm->VisiblePage(), SendToCutterPage::InsertTools);
    // No settings record: the default one, no blade, so no pass.
    EXPECT_TRUE(d.vm->Passes().empty());
    EXPECT_EQ(d.vm->BladeKey(), QString());
}

TEST(SendToCutterDialog, NoCutterToTalkToClosesWithFalse) {
    Dialog d;
    QCoro::waitFor(d.vm->InitializeAsync({}));
    EXPECT_EQ(d.alerts->alerts, QStringList{d.i18n->GetString(QStringLiteral(
                                    "crafting_machine_send_to_cutter_popup_display_no_connection_error_message"))});
    EXPECT_EQ(d.Result(), false);
}

TEST(SendToCutterDialog, CutterGoneBeforeTheProbeClosesWithFalse) {
    auto sim = std::make_unique<Simulator>(4);
    auto connection = QCoro::waitFor(cutter::CutterConnectionFactory::MakeTCPIPConnection(sim->address));
    ASSERT_TRUE(connection);
    sim.reset(); // the cutter goes away with the connection open
    Dialog d;
    shell::NavigationParameters p;
    p.Add(QString::fromLatin1(VM::CutterConnectionKey), QVariant::fromValue(connection));
    QCoro::waitFor(d.vm->InitializeAsync(p));
    EXPECT_EQ(d.Result(), false);
    EXPECT_EQ(d.alerts->alerts.size(), 1);
    EXPECT_FALSE(connection->IsValidAndOpen());
    EXPECT_EQ(d.vm->Manager(), nullptr);
}

// The reference for the one-pass white-space rule.
std::string RegexCollapse(const std::string& text) {
    static const std::regex rule("(;)?\\s+");
    return std::regex_replace(text, rule, " ");
}

TEST(SendToCutterDialog, WhiteSpacePassMatchesTheRegularExpression) {
    std::mt19937 random(51);
    const char alphabet[] = {';', ' ', '\n', '\t', '\r', '\v', '\f', 'a', '1', ',', '@'};
    for (int i = 0; i < 500; ++i) {
        std::string text(std::size_t(random() % 40), ' ');
        for (auto& c : text) c = alphabet[random() % sizeof(alphabet)];
        ASSERT_EQ(VM::CollapseWhiteSpace(text), RegexCollapse(text)) << "text: " << text;
    }
}

TEST(SendToCutterDialog, ContinueSendsOneJoinedPlotWithTheStartMode) {
    for (const bool startAfterSending : {false, true}) {
        SCOPED_TRACE(startAfterSending);
        Simulator sim(startAfterSending ? 6 : 5);
        Dialog d;
        d.vm->SetIsStartCuttingAfterSending(startAfterSending);
        const std::string elements = Pen("fabric-pen") + Cut();
        d.Open(sim, elements);
        ASSERT_EQ(d.vm->VisiblePage(), SendToCutterPage::InsertTools);
        d.vm->SetCuttingForce(777);
        d.vm->SetForcePen(444);
        sim.engine.clearLog();
        d.vm->StartCommand()->execute();
        ASSERT_TRUE(WaitFor([&] { return !sim.PlotBytes().isEmpty() && d.vm->VisiblePage() != SendToCutterPage::InsertTools; }));
        EXPECT_EQ(d.vm->Passes()[0].PathStatus, CuttingStatusEnum::sending_to_cutter);
        EXPECT_EQ(d.vm->StatusLines().value(0), QStringLiteral("Sending to the machine…"));

        // The reference: each tool's plot, joined without the seam, white space folded.
        const auto doc = OpenKyx(elements);
        cutter::CraftingParameters penParams;
        penParams.MaterialColor = document::CraftingDocumentRGB{255, 255, 255};
        penParams.PathTypes = std::vector{document::CraftingPathType::pen};
        penParams.PenType = "fabric-pen";
        penParams.StrokeColor = document::CraftingDocumentRGB{255, 0, 0};
        cutter::PltParameters penPlt;
        penPlt.SetForce(444);
        penPlt.Velocity = 500;
        cutter::CraftingParameters bladeParams;
        bladeParams.MaterialColor = penParams.MaterialColor;
        bladeParams.PathTypes = std::vector{document::CraftingPathType::cut, document::CraftingPathType::perforated_cut};
        bladeParams.PenType = "";
        cutter::PltParameters bladePlt;
        bladePlt.SetForce(777);
        bladePlt.Velocity = 200;
        bladePlt.Head = 1;
        bladePlt.BladeTipOffsetInMM = 0.35f;
        std::string joined = cutter::PltGenerator::CreatePlt(*doc, penParams, penPlt, cutter::EPltMode::kestrel, 0) +
                             cutter::PltGenerator::CreatePlt(*doc, bladeParams, bladePlt, cutter::EPltMode::kestrel, 0);
        for (std::size_t at; (at = joined.find("@;;IN;")) != std::string::npos;) joined.erase(at, 6);
        const auto expected = M::FilterPltForKestrel(QString::fromStdString(RegexCollapse(joined))).first;
        ASSERT_TRUE(WaitFor([&] { return sim.PlotBytes().size() >= expected.size(); }));
        EXPECT_EQ(sim.PlotBytes(), expected);
        const QString mode = startAfterSending ? QStringLiteral("BD:37,1") : QStringLiteral("BD:37,2");
        EXPECT_TRUE(sim.Commands().contains(mode)) << sim.Commands().join(' ').toStdString();
    }
}

TEST(SendToCutterDialog, MarginAdjustmentByMatKeyInAnyLanguage) {
    struct Case {
        const char* key;
        bool adjusted;
    };
    for (const Case c : {Case{"24-inch-by-12-inch-portrait", true}, Case{"24-inch-by-12-inch-landscape", true},
                         Case{"12-inch-by-12-inch", false}, Case{"24-inch-by-24", false}, Case{"", false}})
        EXPECT_EQ(VM::IsMatMarginAdjustmentRequired(QString::fromLatin1(c.key)), c.adjusted) << c.key;
    // The localised names alone decide nothing.
    EXPECT_FALSE(VM::IsMatMarginAdjustmentRequired(QStringLiteral("24\" x 12\" Portrait Mat")));
}

TEST(SendToCutterDialog, TwoPassMaterialEndToEnd) {
    Simulator sim(7);
    Dialog d;
    d.vm->SetIsStartCuttingAfterSending(true);
    d.Open(sim, Pen("fabric-pen") + Pen("gel-pen") + Cut());
    ASSERT_EQ(d.vm->Passes().size(), 2u);
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        ASSERT_TRUE(WaitFor([&] { return d.vm->VisiblePage() == SendToCutterPage::InsertTools; }));
        d.vm->StartCommand()->execute();
        ASSERT_TRUE(WaitFor([&] {
            return d.Result().has_value() ||
                   (d.vm->Passes()[std::size_t(pass)].PathStatus == CuttingStatusEnum::completed &&
                    d.vm->VisiblePage() == SendToCutterPage::InsertTools);
        }));
    }
    ASSERT_TRUE(WaitFor([&] { return d.Result().has_value(); }));
    EXPECT_EQ(d.Result(), true);
    EXPECT_TRUE(d.vm->StatusLines().contains(QStringLiteral("Sending Path Complete")));
    EXPECT_FALSE(d.vm->CutterConnection()->IsValidAndOpen());
}

TEST(SendToCutterDialog, NoPullsWhileThePauseIsHeld) {
    Simulator sim(8);
    Dialog d;
    d.Open(sim, Cut());
    VM::IncrementCycleCutAndMonitorIsPaused(1);
    QTest::qWait(100); // a pull already under way may still finish
    sim.engine.clearLog();
    QTest::qWait(300);
    EXPECT_TRUE(sim.Commands().isEmpty()) << sim.Commands().join(' ').toStdString();
    VM::IncrementCycleCutAndMonitorIsPaused(-1);
    EXPECT_TRUE(WaitFor([&] { return !sim.Commands().isEmpty(); }));
}

} // namespace

namespace {

TEST(SendToCutterDialog, StartPauseResumeOnTheProcessingPage) {
    cuttersim::MachineSettings settings;
    settings.cutStep = 2;
    Simulator sim(9, settings);
    Dialog d;
    d.Open(sim, Cut());
    d.vm->StartCommand()->execute();
    ASSERT_TRUE(WaitFor([&] { return d.vm->VisiblePage() == SendToCutterPage::ProcessingCut; }));
    // Mode 2: the cutter waits, the page says ready.
    EXPECT_EQ(d.vm->PageTitle(), d.vm->TitleCutterMachineReady());
    EXPECT_EQ(d.vm->StartButtonText(), d.vm->LabelTextStart());
    EXPECT_FALSE(d.vm->IsCancelButtonEnabled());

    d.vm->StartPauseResumeCommand()->execute();
    ASSERT_TRUE(WaitFor([&] { return d.vm->StartButtonText() == d.vm->LabelTextPause(); }));
    EXPECT_EQ(d.vm->PageTitle(), d.vm->TitleProcessingCut());
    EXPECT_TRUE(sim.Commands().contains(QStringLiteral("BD:100,17"))) << sim.Commands().join(' ').toStdString();

    d.vm->StartPauseResumeCommand()->execute();
    EXPECT_FALSE(d.vm->IsStartPauseResumeButtonEnabled()); // greyed for its second
    ASSERT_TRUE(WaitFor([&] { return d.vm->StartButtonText() == d.vm->LabelTextResume(); }));
    EXPECT_TRUE(d.vm->CutterIsPaused());
    EXPECT_TRUE(d.vm->IsCancelButtonEnabled());
    ASSERT_TRUE(WaitFor([&] { return d.vm->IsStartPauseResumeButtonEnabled(); }));

    d.vm->StartPauseResumeCommand()->execute();
    ASSERT_TRUE(WaitFor([&] { return d.vm->StartButtonText() == d.vm->LabelTextPause(); }));
    EXPECT_EQ(sim.Commands().count(QStringLiteral("BD:100,7")), 2) << sim.Commands().join(' ').toStdString();
    EXPECT_GT(d.vm->ProcessingProgressValue(), 0);
    EXPECT_TRUE(std::any_of(d.vm->StatusLines().begin(), d.vm->StatusLines().end(),
                            [](const QString& l) { return l.startsWith(QLatin1String("CuttingProgress - ")); }));
}

} // namespace
