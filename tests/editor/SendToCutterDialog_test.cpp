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
#include "shell/theme/AppColors.h"
#include "shell/theme/ColorResources.h"
#include "shell/theme/ThemeColorSets.h"
#include "shell/viewmodels/ClickHandler.h"

#include <QCoro/QCoroTimer>
#include <QHostAddress>
#include <QScopeGuard>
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
    bool failOpening = false;
    QCoro::Task<shell::NavigationResult> NavigateAsync(QString name, shell::NavigationParameters, std::optional<bool>,
                                                       bool) override {
        opened << name;
        co_return failOpening ? shell::NavigationResult::Failed(QStringLiteral("no such page"))
                              : shell::NavigationResult::Ok();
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
        s.Timings.SendingStall = std::chrono::milliseconds(600);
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

// One tool's plot as the cutter layer makes it, for the wire reference.
struct Tool {
    cutter::CraftingParameters crafting;
    cutter::PltParameters plot;
};

Tool PenTool(const char* penType, cutter::PltParameters plot) {
    Tool t;
    t.crafting.MaterialColor = document::CraftingDocumentRGB{255, 255, 255};
    t.crafting.PathTypes = std::vector{document::CraftingPathType::pen};
    t.crafting.PenType = penType;
    t.crafting.StrokeColor = document::CraftingDocumentRGB{255, 0, 0};
    t.plot = plot;
    return t;
}

// The cut60 blade of Dialog::Settings().
Tool BladeTool(int force, int speed, std::optional<QRectF> marker = std::nullopt, bool marginAdjusted = false) {
    Tool t;
    t.crafting.MaterialColor = document::CraftingDocumentRGB{255, 255, 255};
    t.crafting.PathTypes = std::vector{document::CraftingPathType::cut, document::CraftingPathType::perforated_cut};
    t.plot.SetForce(force);
    t.plot.Velocity = speed;
    t.plot.Head = 1;
    t.plot.BladeTipOffsetInMM = 0.35f;
    if (marker) {
        t.plot.PrintAndCutMarkerRectF =
            gfx::Rect::fromXYWH(float(marker->x()), float(marker->y()), float(marker->width()), float(marker->height()));
        t.plot.PrintCutPathOffsetInMM = {float(-marker->x()), float(-marker->y())};
    }
    t.plot.IsMatMarginAdjustmentRequired = marginAdjusted;
    return t;
}

// What goes on the wire for one pass: the tools' plots joined without the
// seam, white space folded by the regular expression, filtered for the cutter.
QByteArray Wire(const std::string& elements, const std::vector<Tool>& tools) {
    const auto doc = OpenKyx(elements);
    std::string joined;
    for (const auto& t : tools) joined += cutter::PltGenerator::CreatePlt(*doc, t.crafting, t.plot, cutter::EPltMode::kestrel, 0);
    if (tools.size() > 1)
        for (std::size_t at; (at = joined.find("@;;IN;")) != std::string::npos;) joined.erase(at, 6);
    return M::FilterPltForKestrel(QString::fromStdString(RegexCollapse(joined))).first;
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
        cutter::PltParameters penPlt;
        penPlt.SetForce(444);
        penPlt.Velocity = 500;
        const auto expected = Wire(elements, {PenTool("fabric-pen", penPlt), BladeTool(777, 200)});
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

namespace {

QString TextOf(const Dialog& d, const char* key) { return d.i18n->GetString(QString::fromLatin1(key)); }

TEST(SendToCutterDialog, JoiningThePlotsOfAPass) {
    using Text = std::optional<std::string>;
    struct Case {
        const char* what;
        Text pen, tool, joined;
    };
    const Case cases[] = {
        {"pen and tool run as one job", ";IN;P;@;", ";IN;T;@;", ";IN;P;T;@;"},
        {"tool alone", std::nullopt, ";IN;T;@;", ";IN;T;@;"},
        {"empty pen plot gives the tool's", "", ";IN;T;@;", ";IN;T;@;"},
        {"pen alone", ";IN;P;@;", std::nullopt, ";IN;P;@;"},
        {"pen with an empty tool plot keeps its seam", ";IN;P;@;", "", ";IN;P;@;"},
        {"nothing to send", std::nullopt, std::nullopt, std::nullopt},
        {"both empty", "", "", std::nullopt},
        {"white space folded after the join", ";IN;P;\n@;", ";IN; T;@;", ";IN;P T;@;"},
    };
    for (const auto& c : cases) EXPECT_EQ(VM::JoinPlots(c.pen, c.tool), c.joined) << c.what;
}

TEST(SendToCutterDialog, SwatchIconColourByTheMaterialsAverageByte) {
    struct Case {
        QColor material;
        const char* icons;
    };
    // Whole-number average: 128 and below gets the dark text colour.
    const Case cases[] = {{QColor(128, 128, 128), "DarkPrimaryTextColor"},
                          {QColor(127, 128, 130), "DarkPrimaryTextColor"},
                          {QColor(129, 129, 129), "LightPrimaryTextColor"},
                          {QColor(255, 0, 133), "LightPrimaryTextColor"},
                          {QColor(0, 0, 0), "DarkPrimaryTextColor"}};
    shell::ColorResources colors;
    ASSERT_TRUE(shell::ThemeColorSets::Load(colors));
    shell::AppColors::SetResources(&colors);
    const auto unset = qScopeGuard([] { shell::AppColors::SetResources(nullptr); });
    ASSERT_NE(shell::AppColors::GetColor(QStringLiteral("DarkPrimaryTextColor")),
              shell::AppColors::GetColor(QStringLiteral("LightPrimaryTextColor")));
    for (const auto& c : cases) {
        Dialog d;
        auto settings = Dialog::Settings();
        settings.MaterialColor = c.material;
        shell::NavigationParameters p;
        p.Add(QString::fromLatin1(VM::SendToCutterSettingsKey), QVariant::fromValue(settings));
        QCoro::waitFor(d.vm->InitializeAsync(p));
        EXPECT_EQ(d.vm->MaterialIconColor(), shell::AppColors::GetColor(QString::fromLatin1(c.icons)))
            << c.material.name().toStdString();
    }
}

TEST(SendToCutterDialog, ContinueWithACutterNotReadySendsNothing) {
    struct Case {
        const char* what;
        cuttersim::MachineSettings machine;
        const char* alert;
    };
    cuttersim::MachineSettings busy;
    busy.busyTimes = 1'000'000;
    cuttersim::MachineSettings unreadable;
    unreadable.fixedReplies[QByteArray("BD:36")] = QByteArray("garbage");
    unreadable.fixedReplies[QByteArray("BD:10")] = QByteArray("garbage");
    const Case cases[] = {{"busy", busy, "crafting_machine_busy_alert_message"},
                          {"status unreadable", unreadable,
                           "crafting_machine_send_to_cutter_popup_display_no_connection_error_message"}};
    int n = 20;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Simulator sim(n++, c.machine);
        Dialog d;
        d.Open(sim, Cut());
        ASSERT_EQ(d.vm->VisiblePage(), SendToCutterPage::InsertTools);
        // Continue before any status arrived counts the cutter as ready; wait for one.
        ASSERT_TRUE(WaitFor([&] {
            return d.vm->LastCutterStatus().MachineStatus.has_value() || !d.vm->LastCutterStatus().HasConnection;
        }));
        d.vm->StartCommand()->execute();
        ASSERT_TRUE(WaitFor([&] { return !d.alerts->alerts.isEmpty(); }));
        EXPECT_EQ(d.alerts->alerts, QStringList{TextOf(d, c.alert)});
        QTest::qWait(200);
        EXPECT_EQ(d.vm->VisiblePage(), SendToCutterPage::InsertTools);
        EXPECT_EQ(d.vm->Passes()[0].PathStatus, CuttingStatusEnum::next_one_to_send);
        EXPECT_TRUE(sim.PlotBytes().isEmpty());
        EXPECT_FALSE(sim.Commands().contains(QStringLiteral("BD:37,2"))) << sim.Commands().join(' ').toStdString();
    }
}

TEST(SendToCutterDialog, PrintContentSendsTheMarkerAndItsOffset) {
    // A print path in the material's colour makes every plot of the material carry the marker.
    const std::string print =
        "<path crafting-type=\"print\" fill=\"#00ff00\" stroke=\"none\" material-color=\"#ffffff\" d=\"M 0 0 L 50 0 L 50 50 Z\" />";
    const std::string otherPrint =
        "<path crafting-type=\"print\" fill=\"#00ff00\" stroke=\"none\" material-color=\"#00ff00\" d=\"M 0 0 L 50 0 L 50 50 Z\" />";
    struct Case {
        const char* what;
        std::string elements;
        const char* matKey;
        bool marker, margin;
    };
    const Case cases[] = {{"print content", print + Cut(), "12-inch-by-12-inch", true, false},
                          {"print content on a long mat", print + Cut(), "24-inch-by-12-inch-landscape", true, true},
                          {"print content of another material", otherPrint + Cut(), "12-inch-by-12-inch", false, false}};
    int n = 22;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Simulator sim(n++);
        Dialog d;
        auto settings = Dialog::Settings();
        settings.MatKey = QString::fromLatin1(c.matKey);
        d.Open(sim, c.elements, settings);
        ASSERT_EQ(d.vm->Passes().size(), 1u);
        d.vm->StartCommand()->execute();
        const auto marker = c.marker ? std::optional(QRectF(10, 20, 100, 200)) : std::nullopt;
        const auto expected = Wire(c.elements, {BladeTool(300, 200, marker, c.margin)});
        ASSERT_TRUE(WaitFor([&] { return sim.PlotBytes().size() >= expected.size(); }));
        EXPECT_EQ(sim.PlotBytes(), expected);
        EXPECT_EQ(sim.PlotBytes().contains("INPG;"), c.marker);
    }
}

TEST(SendToCutterDialog, LinkDroppedMidSendAlertsCancelsAndOffersThePassAgain) {
    // Enough paths that the plot is still arriving when the link drops.
    std::string elements;
    for (int i = 0; i < 200; ++i) {
        const int x = 10 + i % 20 * 12, y = 10 + i / 20 * 12;
        elements += "<path crafting-type=\"cut\" fill=\"none\" stroke=\"#000000\" stroke-width=\"0.5\" "
                    "material-color=\"#ffffff\" d=\"M " +
                    std::to_string(x) + " " + std::to_string(y) + " l 8 0 l 0 8 l -8 0 Z\" />";
    }
    Simulator sim(25);
    sim.frontEnd.faults().dropAfterBytes = 3000;
    Dialog d;
    d.vm->SetIsStartCuttingAfterSending(true);
    d.Open(sim, elements);
    ASSERT_EQ(d.vm->VisiblePage(), SendToCutterPage::InsertTools);
    std::vector<SendToCutterPage> pages;
    QObject::connect(d.vm.get(), &VM::VisiblePageChanged, d.vm.get(), [&] { pages.push_back(d.vm->VisiblePage()); });
    d.vm->StartCommand()->execute();

    ASSERT_TRUE(WaitFor([&] { return !d.alerts->alerts.isEmpty(); }, 15000));
    EXPECT_EQ(d.alerts->alerts, QStringList{TextOf(d, "crafting_send_cutter_communication_failed")});
    ASSERT_TRUE(WaitFor([&] { return sim.Commands().contains(QStringLiteral("BD:100,6")); }))
        << sim.Commands().join(' ').toStdString();
    EXPECT_EQ(d.vm->VisiblePage(), SendToCutterPage::InsertTools);
    EXPECT_EQ(pages, (std::vector{SendToCutterPage::SendToMachine, SendToCutterPage::InsertTools}));
    EXPECT_EQ(d.vm->Passes()[0].PathStatus, CuttingStatusEnum::next_one_to_send);
    EXPECT_EQ(d.vm->SendingProgressValue(), 0);
    EXPECT_EQ(VM::CycleCutAndMonitorIsPaused(), 0);

    // The link is back: the same pass goes again at once and the material finishes.
    d.vm->StartCommand()->execute();
    ASSERT_TRUE(WaitFor([&] { return d.Result().has_value(); }, 15000));
    EXPECT_EQ(d.Result(), true);
    EXPECT_EQ(d.alerts->alerts.size(), 1);
}

TEST(SendToCutterDialog, SendingProgressAndPagesFollowTheSession) {
    cuttersim::MachineSettings slow;
    slow.receiveStep = 40; // the received count grows in steps
    slow.cutStep = 40;
    Simulator sim(26, slow);
    Dialog d;
    d.vm->SetIsStartCuttingAfterSending(true);
    d.Open(sim, Cut() + Pen("fabric-pen"));
    std::vector<SendToCutterPage> pages;
    std::vector<int> sending;
    QObject::connect(d.vm.get(), &VM::VisiblePageChanged, d.vm.get(), [&] { pages.push_back(d.vm->VisiblePage()); });
    QObject::connect(d.vm.get(), &VM::SendingProgressValueChanged, d.vm.get(),
                     [&] { sending.push_back(d.vm->SendingProgressValue()); });
    d.vm->StartCommand()->execute();
    ASSERT_TRUE(WaitFor([&] { return d.Result().has_value(); }, 20000));
    EXPECT_EQ(d.Result(), true);
    EXPECT_EQ(pages, (std::vector{SendToCutterPage::SendToMachine, SendToCutterPage::ProcessingCut}));
    // One line per sending result: several steps, never backwards, ending full;
    // the progress value took each new step.
    std::vector<int> lines;
    for (const auto& line : d.vm->StatusLines())
        if (line.startsWith(QLatin1String("SendingProgress - "))) lines.push_back(line.mid(18).toInt());
    ASSERT_GE(lines.size(), 3u);
    EXPECT_TRUE(std::is_sorted(lines.begin(), lines.end()));
    EXPECT_EQ(lines.back(), 100);
    std::vector<int> steps = lines;
    steps.erase(std::unique(steps.begin(), steps.end()), steps.end());
    if (steps.front() == 0) steps.erase(steps.begin());
    EXPECT_EQ(sending, steps);
    EXPECT_TRUE(d.vm->IsMachineOperating());
    EXPECT_EQ(d.vm->StatusLines().first(), QStringLiteral("Sending to the machine…"));
    EXPECT_EQ(d.vm->StatusLines().last(), QStringLiteral("Sending Path Complete"));
}

TEST(SendToCutterDialog, ClosingWhileAPullHangsClosesTheConnectionAnyway) {
    Simulator sim(27);
    Dialog d;
    d.Open(sim, Cut());
    sim.frontEnd.faults().noReply = true;
    ASSERT_TRUE(WaitFor([&] { return d.vm->CutAndMonitorCounter() == 1; }));
    QTest::qWait(100); // the pull is waiting on a reply that never comes
    ASSERT_EQ(d.vm->CutAndMonitorCounter(), 1);
    QCoro::waitFor(d.vm->CloseCutAndMonitorManager());
    EXPECT_FALSE(d.vm->CutterConnection()->IsValidAndOpen());
    // The hung pull ends with the connection and nothing pulls again.
    ASSERT_TRUE(WaitFor([&] { return d.vm->CutAndMonitorCounter() == 0; }));
    sim.engine.clearLog();
    QTest::qWait(200);
    EXPECT_TRUE(sim.Commands().isEmpty()) << sim.Commands().join(' ').toStdString();
}

TEST(SendToCutterDialog, HelpPageHoldsTheMonitoringPauseUntilItCloses) {
    Simulator sim(28);
    Dialog d;
    d.Open(sim, Cut());
    const QString topic = QStringLiteral("helpid_crafting_machine_send_to_cutting_machine_label_insert_tools");
    const shell::NavigationParameters helpClosed{{QStringLiteral("HelpButtonDialogViewModel"), true}};

    // The toggle topic opens nothing and pauses nothing.
    QCoro::waitFor(d.vm->OnHelp(QStringLiteral("not_a_helpid_toggle_help_mode")));
    EXPECT_TRUE(d.navigation.opened.isEmpty());
    EXPECT_EQ(VM::CycleCutAndMonitorIsPaused(), 0);

    QCoro::waitFor(d.vm->OnHelp(topic));
    EXPECT_EQ(d.navigation.opened, QStringList{QStringLiteral("HelpButtonDialog")});
    EXPECT_EQ(VM::CycleCutAndMonitorIsPaused(), 1);
    QTest::qWait(100);
    sim.engine.clearLog();
    QTest::qWait(200);
    EXPECT_TRUE(sim.Commands().isEmpty()) << sim.Commands().join(' ').toStdString();
    // Released once, however often the dialog is shown again.
    d.vm->OnNavigatedTo(helpClosed);
    d.vm->OnNavigatedTo(helpClosed);
    EXPECT_EQ(VM::CycleCutAndMonitorIsPaused(), 0);
    EXPECT_TRUE(WaitFor([&] { return !sim.Commands().isEmpty(); }));

    // A help page that cannot open gives the pause back at once.
    d.navigation.failOpening = true;
    QCoro::waitFor(d.vm->OnHelp(topic));
    EXPECT_EQ(VM::CycleCutAndMonitorIsPaused(), 0);
    d.vm->OnNavigatedTo(helpClosed);
    EXPECT_EQ(VM::CycleCutAndMonitorIsPaused(), 0);
}

} // namespace
