// The window as a user's display shows it: the application started as main()
// starts it (the window drawing through the OpenGL context the start-up made,
// or with the software renderer where the environment asks for it), grabbed
// from the screen rather than rendered offscreen, and checked by its pixels.
// Runs on a virtual display; elsewhere it is skipped.
#include "AppStart.h"
#include "PrivateBus.h"
#include "QuickHarness.h"
#include "TestPaths.h"
#include "WaitTask.h"

#include "SimulatorEngine.h"
#include "TcpFrontEnd.h"
#include "app/HelpShareContext.h"
#include "cutter/machines/CraftingMachinesItem.h"
#include "cutter/tcp/CutterConnectionFactory.h"
#include "document/CraftingDocument.h"
#include "editor/canvas/EditorCanvasItem.h"
#include "editor/viewmodel/CraftingMachineCanvasPageViewModel.h"
#include "editor/sendtocutter/SendToCutterSettings.h"
#include "pages/sendtocutter/SendToCutterPopupPageViewModel.h"
#include "shell/dialogs/PageDialogService.h"
#include "shell/navigation/NavigationService.h"
#include "shell/navigation/WindowServices.h"
#include "shell/theme/AppColors.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHostAddress>
#include <QPixmap>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <sstream>

namespace {

using shell::NavigationParameters;
using shell::NavigationService;

bool Near(QRgb a, QRgb b, int tolerance = 3) {
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// The colour most pixels of the image have.
QRgb MostCommon(const QImage& image) {
    std::map<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y) | 0xff000000u];
    return std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
}

int PixelsNotNear(const QImage& image, QRgb colour, int tolerance) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += Near(image.pixel(x, y), colour, tolerance) ? 0 : 1;
    return count;
}

// One application for the whole file, as a user has one: each test starts
// from the settings page.
class OnScreenTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            return;
        started = new Started;
        Started& s = *started;
        // As main() starts it: the contexts made while the window's QML loads,
        // installed before the window is made and handed to it after.
        s.context = std::make_unique<app::HelpShareContext>();
        app::App::Options options = TestAppOptions(s.dir.path(), s.bus.Connection(), QStringLiteral("SettingsPage"));
        options.beforeWindow = [&s] { s.context->Install(); };
        s.application = std::make_unique<app::App>(options);
        s.context->HandTo(*s.application->Window());
        s.application->OnInitialized().then([&s](bool ok) { s.shown = ok; });
        (void)QTest::qWaitFor([&] { return s.shown.has_value(); }, 20000);
    }
    static void TearDownTestSuite() {
        delete started;
        started = nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void SetUp() override {
        if (!started)
            GTEST_SKIP() << "needs a display: runs on Xvfb";
        ASSERT_EQ(started->shown, true);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window()));
        testing_support::CollectQmlWarnings();
        started->application->SetTheme(shell::AppTheme::Light);
        Navigate(QStringLiteral("/SettingsPage"));
    }

    QQuickWindow& Window() { return *started->application->Window(); }
    NavigationService& Navigation() { return started->application->Services().Navigation(); }
    const char* Renderer() {
        return Window().rendererInterface()->graphicsApi() == QSGRendererInterface::Software ? "software" : "opengl";
    }

    void Navigate(const QString& name, NavigationParameters parameters = {}) {
        const shell::NavigationResult result = testing_support::Wait(Navigation().NavigateAsync(name, parameters));
        ASSERT_TRUE(result.Success) << name.toStdString();
        Settle();
    }
    // Until the navigation has ended and the window has drawn what it shows now.
    void Settle() {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !Navigation().Busy(); }, 10000));
        QTest::qWait(400); // transitions and first layouts
        std::atomic<int> swapped = 0;
        const QMetaObject::Connection counting =
            QObject::connect(&Window(), &QQuickWindow::frameSwapped, [&swapped] { ++swapped; });
        for (int frames = 1; frames <= 3; ++frames) {
            Window().update();
            EXPECT_TRUE(QTest::qWaitFor([&] { return swapped >= frames; }, 5000)) << "no frame drawn";
        }
        QObject::disconnect(counting);
        QTest::qWait(50); // the last frame reaches the screen
    }
    // What the screen shows of the item, inset by `inset` pixels on every side.
    QImage ScreenOf(const QQuickItem& item, int inset = 0) {
        const QRectF scene = item.mapRectToScene(QRectF(0, 0, item.width(), item.height()));
        const QRect rect = scene.toAlignedRect().adjusted(inset, inset, -inset, -inset);
        const QPoint at = Window().mapToGlobal(rect.topLeft());
        return Window().screen()->grabWindow(0, at.x(), at.y(), rect.width(), rect.height()).toImage().convertToFormat(
            QImage::Format_RGB32);
    }
    QRgb ScreenPixel(QPointF scene) {
        const QPoint at = Window().mapToGlobal(scene.toPoint());
        return Window().screen()->grabWindow(0, at.x(), at.y(), 1, 1).toImage().pixel(0, 0);
    }
    void Save(const QImage& image, const QString& name) {
        QDir().mkpath(testing_support::ArtifactsPath("/on-screen"));
        image.save(testing_support::ArtifactsPath(QStringLiteral("/on-screen/%1-%2.png").arg(Renderer(), name)));
    }
    // The top entry's item covers what lies below it inside `cover`: the screen
    // there is the same with the pages below hidden.
    void ExpectCovers(const QString& cover, const QString& shot) {
        QQuickItem* top = Navigation().TopItem();
        ASSERT_TRUE(top);
        QQuickItem* covering = cover.isEmpty() ? top : Shown(top, cover);
        ASSERT_TRUE(covering) << cover.toStdString();
        const QImage over = ScreenOf(*covering, 4);
        Save(ScreenOf(*Window().contentItem()), shot);
        QQuickItem* below = Navigation().LayerItem(NavigationService::Layer::Main);
        below->setVisible(false);
        Settle();
        const QImage alone = ScreenOf(*covering, 4);
        below->setVisible(true);
        Settle();
        ASSERT_EQ(over.size(), alone.size());
        int differing = 0;
        for (int y = 0; y < over.height(); ++y)
            for (int x = 0; x < over.width(); ++x)
                differing += Near(over.pixel(x, y), alone.pixel(x, y), 8) ? 0 : 1;
        // A caret or a spinner may move between the two; the page below shows in far more.
        EXPECT_LT(differing, over.width() * over.height() / 500)
            << differing << " pixels inside " << shot.toStdString() << " show the page below (" << Renderer() << ")";
    }

    struct Started {
        QTemporaryDir dir;
        testing_support::PrivateBus bus;
        std::unique_ptr<app::HelpShareContext> context;
        std::unique_ptr<app::App> application;
        std::optional<bool> shown;
        ~Started() {
            application.reset();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    };
    static inline Started* started = nullptr;
};

TEST_F(OnScreenTest, SettingsHeaderIsAPrimaryColourBarInTheLightTheme) {
    QQuickItem* title = Shown(Window().contentItem(), QStringLiteral("headerTitle"));
    ASSERT_TRUE(title);
    const QImage header = ScreenOf(*title->parentItem());
    Save(ScreenOf(*Window().contentItem()), QStringLiteral("settings"));
    const QRgb primary = shell::AppColors::GetColor(QStringLiteral("PrimaryColor")).rgb();
    const QRgb page = shell::AppColors::GetColor(QStringLiteral("PageBackgroundColor")).rgb();
    ASSERT_FALSE(Near(primary, page, 16));
    EXPECT_TRUE(Near(MostCommon(header), primary)) << std::hex << MostCommon(header) << " (" << Renderer() << ")";
    // The title and the back arrow stand out of the bar.
    EXPECT_GT(PixelsNotNear(header, primary, 60), 100);
}

TEST_F(OnScreenTest, TheAddACutterWizardCoversTheEditor) {
    NavigationParameters editor;
    editor.Add(QStringLiteral("SetNewProjectName"), QStringLiteral("Untitled"));
    editor.Add(QStringLiteral("NewProjectSize"), QStringLiteral("300x300"));
    Navigate(QStringLiteral("/CraftingMachineCanvasPage"), editor);
    Navigate(QStringLiteral("NewConnection"));
    ExpectCovers(QStringLiteral("wizardFrame"), QStringLiteral("wizard-over-editor"));
    started->application->SetTheme(shell::AppTheme::Dark);
    Settle();
    ExpectCovers(QStringLiteral("wizardFrame"), QStringLiteral("wizard-over-editor-dark"));
}

TEST_F(OnScreenTest, InsertToolsCoversTheProjectPage) {
    cuttersim::SimulatorEngine engine;
    cuttersim::TcpFrontEnd cutter(engine, QHostAddress(QStringLiteral("127.9.198.1")));
    ASSERT_TRUE(cutter.listen()) << cutter.errorString().toStdString();
    QFile fixture(testing_support::TestDataPath("/editor/canvas-fixture.kyx"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    auto document = std::make_shared<document::CraftingDocument>();
    std::istringstream kyx(fixture.readAll().toStdString());
    document->OpenKYX(kyx);
    const std::shared_ptr<document::ICraftingDocument> shared = document;

    NavigationParameters project;
    project.Add(QStringLiteral("OriginalCraftingDocument"), QVariant::fromValue(shared));
    auto machine = std::make_shared<cutter::CraftingMachinesItem>();
    machine->SetMachineSize(cutter::CraftingMachineSize::_12inch);
    project.Add(QStringLiteral("CraftingMachineKey"), QVariant::fromValue(machine));
    Navigate(QStringLiteral("/CraftingProject"), project);

    editor::SendToCutterSettings settings;
    settings.MaterialColor = QColor(Qt::white);
    settings.MachineName = QStringLiteral("Pavonis");
    settings.MachineSize = cutter::CraftingMachineSize::_12inch;
    settings.MatName = QStringLiteral("12\" x 12\"");
    settings.MaterialSize = QStringLiteral("12\" x 12\"");
    settings.MaterialSizeWidthInMm = 304.8f;
    NavigationParameters send;
    send.Add(QStringLiteral("CraftingDocument"), QVariant::fromValue(shared));
    send.Add(QStringLiteral("SendToCutterSettings"), QVariant::fromValue(settings));
    send.Add(QStringLiteral("CutterConnectionKey"),
             QVariant::fromValue(QCoro::waitFor(cutter::CutterConnectionFactory::MakeTCPIPConnection(
                 QStringLiteral("127.9.198.1")))));
    Navigate(QStringLiteral("SendToCutterPopupPage"), send);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return Shown(Window().contentItem(), QStringLiteral("SendToCutterInsertTools")) != nullptr; }, 10000));
    Settle();
    ExpectCovers({}, QStringLiteral("insert-tools-over-project"));
    testing_support::Wait(Navigation().PopAllPopupsAsync());
}

TEST_F(OnScreenTest, ATwoAnswerAlertShowsItsAcceptButton) {
    auto& alerts = started->application->Services().PageDialogs();
    QCoro::Task<bool> answered = alerts.DisplayAlertAsync(QStringLiteral("Download samples"),
                                                          QStringLiteral("Download the samples now?"),
                                                          QStringLiteral("OK"), QStringLiteral("Cancel"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Shown(Window().contentItem(), QStringLiteral("alertAccept")); }, 5000));
    Settle();
    QQuickItem* accept = Shown(Window().contentItem(), QStringLiteral("alertAccept"));
    QQuickItem* cancel = Shown(Window().contentItem(), QStringLiteral("alertCancel"));
    ASSERT_TRUE(accept && cancel);
    Save(ScreenOf(*Window().contentItem()), QStringLiteral("alert"));
    const QImage button = ScreenOf(*accept, 2);
    const QRgb fill = MostCommon(button);
    // The alert's card, just left of the Cancel answer.
    const QRgb card = ScreenPixel(cancel->mapToScene(QPointF(-6, cancel->height() / 2)));
    EXPECT_FALSE(Near(fill, card, 16)) << "the accept button has no fill of its own (" << Renderer() << ")";
    EXPECT_GT(PixelsNotNear(button, fill, 80), 20) << "the accept button shows no text (" << Renderer() << ")";
    QTest::mouseClick(&Window(), Qt::LeftButton, {}, cancel->mapToScene(QPointF(cancel->width(), cancel->height()) / 2).toPoint());
    EXPECT_FALSE(testing_support::Wait(std::move(answered)));
}

// The lettering box's caret blinks on screen, and with OpenGL its blinks draw
// no frame of the page (each frame draws the whole window again); the
// software renderer redraws the caret's place alone and blinks it itself.
TEST_F(OnScreenTest, TheLetteringBoxCaretBlinksOnScreenWithoutDrawingThePage) {
    std::string kyx = "<kyx version=\"1.0\" width=\"300mm\" height=\"300mm\" viewBox=\"0 0 300 300\" "
                      "xmlns=\"http://www.w3.org/2000/svg\">";
    for (int i = 0; i < 400; ++i)
        kyx += "<path crafting-type=\"cut\" fill=\"none\" stroke=\"#000000\" stroke-width=\"0.5\" "
               "material-color=\"#ffffff\" d=\"M" + std::to_string(10 + (i % 20) * 14) + " " +
               std::to_string(10 + (i / 20) * 14) + " l10 0 l0 10 l-10 0 Z\" />";
    kyx += "<lettering name=\"Blink\" crafting-type=\"cut\" fill=\"none\" stroke=\"#000000\" stroke-width=\"0.5\" "
           "material-color=\"#ffffff\" letters=\"Blink\" letters-size=\"21.2\" letters-gap=\"0\" "
           "line-height=\"1.2\" letter-alignment=\"left\" d=\"M20 290 L80 290 L80 298 L20 298 Z\" /></kyx>";
    auto document = std::make_shared<document::CraftingDocument>();
    std::istringstream stream(kyx);
    document->OpenKYX(stream);
    NavigationParameters editor;
    editor.Add(QStringLiteral("CraftingDocument"),
               QVariant::fromValue(std::shared_ptr<document::ICraftingDocument>(document)));
    Navigate(QStringLiteral("/CraftingMachineCanvasPage"), editor);
    auto* canvas = qobject_cast<editor::EditorCanvasItem*>(Shown(Window().contentItem(), QStringLiteral("CanvasView")));
    ASSERT_TRUE(canvas && canvas->ViewModel());
    ASSERT_TRUE(QTest::qWaitFor([&] { return canvas->LandedRenders() > 0 && canvas->Renderer().Idle(); }, 30000));
    for (document::ICraftingDocumentElement* element : document->Elements())
        if (element->Name() == std::string("Blink"))
            canvas->ViewModel()->SetSelectedElement(element, false);
    Settle();
    // The editor's first arrival tells of the help button.
    if (QQuickItem* ok = Shown(Window().contentItem(), QStringLiteral("ok"))) {
        QTest::mouseClick(&Window(), Qt::LeftButton, {}, ok->mapToScene({ok->width() / 2, ok->height() / 2}).toPoint());
        Settle();
    }
    QTest::qWait(1100); // past the taps' guard
    QQuickItem* tab = Shown(Window().contentItem(), QStringLiteral("bar_EditButton"));
    ASSERT_TRUE(tab);
    if (!Shown(Window().contentItem(), QStringLiteral("letteringEditPanel")))
        QTest::mouseClick(&Window(), Qt::LeftButton, {}, tab->mapToScene({tab->width() / 2, tab->height() / 2}).toPoint());
    QQuickItem* box = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            QQuickItem* panel = Shown(Window().contentItem(), QStringLiteral("letteringEditPanel"));
            box = panel ? Shown(panel, QStringLiteral("Text")) : nullptr;
            return box != nullptr;
        },
        5000));
    Settle();
    QTest::mouseClick(&Window(), Qt::LeftButton, {}, box->mapToScene({box->width() - 4, box->height() / 2}).toPoint());
    ASSERT_TRUE(QTest::qWaitFor([&] { return box->hasActiveFocus(); }, 2000));
    QTest::keyClick(&Window(), Qt::Key_Home);
    QQuickItem* caret = Shown(box, QStringLiteral("caret"));
    ASSERT_TRUE(caret);
    QTest::qWait(300); // the key's own frames
    const QRgb caretColour = caret->property("color").value<QColor>().rgb();
    std::atomic<int> frames = 0;
    const QMetaObject::Connection counting =
        QObject::connect(&Window(), &QQuickWindow::frameSwapped, [&frames] { ++frames; });
    // The caret's pixels in the caret's colour, sampled over two seconds: a
    // letter beside it may reach into its column, the caret fills it.
    const int height = int(caret->height());
    int lit = 0, dark = 0;
    for (int sample = 0; sample < 20; ++sample) {
        QTest::qWait(100);
        const QImage column = ScreenOf(*caret);
        const int inColour = column.width() * column.height() - PixelsNotNear(column, caretColour, 60);
        if (inColour >= height * 3 / 4)
            ++lit;
        else if (inColour <= height / 4)
            ++dark;
    }
    QObject::disconnect(counting);
    EXPECT_GE(lit, 4) << "the caret never showed (" << Renderer() << ")";
    EXPECT_GE(dark, 4) << "the caret never blinked off (" << Renderer() << ")";
    if (Window().rendererInterface()->graphicsApi() != QSGRendererInterface::Software) {
        EXPECT_EQ(frames, 0) << "the blinks drew the page";
    }
    Save(ScreenOf(*box->parentItem()), QStringLiteral("lettering-caret"));
}

} // namespace
