// The editor's shortcut keys come back with the editor after the pages it
// leads to, pressed into the real offscreen window: the project page left by
// Cancel, also after a finished cut over loopback TCP to the simulated cutter
// (127.9.213.n), the insert-image wizard, and an editor opened from a recent
// card of the home page, also after another window (as the system's save
// dialog is one) had the keyboard for a while; and a new canvas from a home
// page opened as the first page, outside the navigation container, after its
// download question (the local cloud's samples package on loopback).
#include "../editor/PackageTestSupport.h"
#include "EditorPageFixture.h"
#include "HomePageTestSupport.h"
#include "PngBytes.h"
#include "RightPanelPagesFixture.h"
#include "ScriptedSavePicker.h"
#include "SendToCutterTestSupport.h"

#include "cloud/store/IRecentFilesService.h"
#include "cloud/store/ProjectStoreFolder.h"
#include "document/CraftingExtensions.h"
#include "editor/packages/CraftingSamplesOrShapesService.h"
#include "pages/home/RecentFilesViewModel.h"
#include "pages/insertimage/InsertImagePageViewModel.h"
#include "shell/events/MessageCenter.h"
#include "shell/platform/AppFileService.h"
#include "shell/platform/ArrowKeys.h"
#include "shell/platform/DesktopWindowServices.h"
#include "shell/platform/IOpenFilePicker.h"
#include "shell/platform/WindowPointerListenerService.h"
#include "shell/viewmodels/ClickHandler.h"

#include <QFile>
#include <QWindow>
#include <QtQml/qqmlextensionplugin.h>

#include "TestPagesPlugin.h"

namespace {

constexpr int kKeysBackGroup = 213;

// Two squares a click tells apart.
std::string KeysBackSquares(const char* second = "#ffffff") {
    return testing_support::Square(20, 20, 40) + "<path crafting-type=\"cut\" fill=\"none\" stroke=\"#2040d0\" "
                                                 "stroke-width=\"1\" material-color=\"" +
           std::string(second) + "\" d=\"M100 20 L140 20 L140 60 L100 60 Z\" />";
}

std::string KeysBackKyx(const std::string& elements) {
    return "<kyx version=\"1.0\" width=\"300mm\" height=\"200mm\" viewBox=\"0 0 300 200\" "
           "xmlns=\"http://www.w3.org/2000/svg\">" +
           elements + "</kyx>";
}

// The editor on top of the window, and what the window's keys do to its design.
class KeysBackEditor {
public:
    explicit KeysBackEditor(testing_support::QuickHarness& harness) : m_harness(harness) {}

    editor::EditorCanvasItem* Canvas() const {
        return qobject_cast<editor::EditorCanvasItem*>(m_harness.FindShown(QStringLiteral("CanvasView")));
    }
    document::ICraftingDocument& Doc() const { return *Canvas()->ViewModel()->CraftingDocument(); }
    int Elements() const { return static_cast<int>(Doc().Elements().toVector().size()); }
    // Leaves and whole groups, as Elements() counts them.
    int Selected() const { return static_cast<int>(Doc().SelectedObjectsAndGroups().toVector().size()); }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(&m_harness.Window(), key, modifiers);
        m_harness.Settle();
        QTest::qWait(220); // past the editor's 200 ms between two keys
    }
    // Inside an element's bounds, at their middle.
    QPointF MiddleOf(document::ICraftingDocumentElement* element) const {
        document::ICraftingDocumentElement* const one[] = {element};
        const gfx::Rect bounds = *document::CraftingExtensions::CalculateTotalTransformedBounds(one);
        const gfx::Point view =
            Canvas()->Controller().PaintMatrix().mapPoint({(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2});
        const qreal ratio = m_harness.Window().effectiveDevicePixelRatio();
        return Canvas()->mapToScene(QPointF(view.x / ratio, view.y / ratio));
    }

    // Ctrl+A selects every element and Ctrl+Shift+A none; an element selected
    // by a click goes with Delete and comes back with Ctrl+Z.
    void ExpectItsKeys(const QString& shot) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return Canvas() && Canvas()->ViewModel(); }, 10000));
        editor::EditorCanvasItem* canvas = Canvas();
        ASSERT_TRUE(QTest::qWaitFor(
            [canvas] { return canvas->LandedRenders() > 0 && !canvas->IsRendering() && canvas->Renderer().Idle(); },
            30000));
        m_harness.Settle();
        const int count = Elements();
        ASSERT_GE(count, 2);
        QTest::qWait(300); // the page takes keys only 200 ms after it was made
        Key(Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(Selected(), count) << "Ctrl+A";
        Key(Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(Selected(), 0) << "Ctrl+Shift+A";
        m_harness.ClickAt(MiddleOf(Doc().Elements().toVector().front()));
        ASSERT_TRUE(QTest::qWaitFor([&] { return Selected() == 1; }, 2000)) << "the click selects the first element";
        m_harness.Settle();
        Key(Qt::Key_Delete);
        EXPECT_EQ(Elements(), count - 1) << "Delete";
        Key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(Elements(), count) << "Ctrl+Z";
        m_harness.Settle();
        m_harness.Screenshot(shot);
        Key(Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    }

private:
    testing_support::QuickHarness& m_harness;
};

// ---- the project page and a finished cut ----

TEST(EditorKeysComeBack, AfterTheProjectPageLeftByCancelAlsoAfterAFinishedCut) {
    sendtest::Simulator sim(kKeysBackGroup, 1);
    sendtest::DialogOptions options;
    options.fromEditor = true;
    sendtest::Dialog d(options);
    // The editor inside the navigation container, where the user has it.
    ASSERT_TRUE(d.harness->Navigate(QStringLiteral("/NavigationPage/Opener")).Success);
    d.OpenEditor(sendtest::Dialog::SavedMachine(cutter::CraftingMachineConnectionType::wifi, sim.address),
                 KeysBackSquares("#cc2020"));
    KeysBackEditor editor(*d.harness);
    editor.ExpectItsKeys(QStringLiteral("keys-back-first"));
    if (testing::Test::HasFatalFailure())
        return;

    // Send to Machine, the mat and the first material, then the project page.
    d.StartInEditor();
    d.Click("nextButton");
    d.Click("material_0");
    QTest::qWait(1100);
    d.Click("nextButton");
    ASSERT_TRUE(d.WaitFor([&] { return d.TopName() == QStringLiteral("CraftingProject"); })) << d.TopName().toStdString();
    d.harness->Settle();
    // The editor behind keeps its menu to itself.
    QQuickItem* preview = d.harness->FindShown(QStringLiteral("preview"));
    ASSERT_NE(preview, nullptr);
    QTest::mouseClick(&d.harness->Window(), Qt::RightButton, {}, preview->mapToScene({40, 40}).toPoint());
    d.harness->Settle();
    EXPECT_EQ(d.harness->Services().Desktop().Pointer().ContextMenu(), nullptr)
        << "a right click on the project page opened the editor's menu";
    d.harness->Screenshot(QStringLiteral("keys-back-project-page"));
    d.harness->Click(d.harness->FindShown(QStringLiteral("cancelButton")));
    ASSERT_TRUE(d.WaitFor([&] { return d.TopName() == kEditor; })) << d.TopName().toStdString();
    editor.ExpectItsKeys(QStringLiteral("keys-back-after-project-cancel"));
    if (testing::Test::HasFatalFailure())
        return;

    // Again to the project page, the white material cut, then Cancel there.
    d.StartCuttingAfterSending(true);
    d.StartInEditor();
    d.ContinueToDialog();
    ASSERT_TRUE(d.vm);
    ASSERT_TRUE(d.WaitFor([&] { return d.vm->VisiblePage() == editor::SendToCutterPage::InsertTools; }, 20000));
    d.Click("continueButton");
    ASSERT_TRUE(d.WaitFor([&] { return d.ProjectMovedOn(); }, 60000))
        << d.TopName().toStdString() << " " << d.alerts.join('\n').toStdString();
    EXPECT_TRUE(sim.Commands().contains(QStringLiteral("BD:37,1"))) << "the cut started";
    d.harness->Settle();
    QTest::qWait(1100);
    d.harness->Click(d.harness->FindShown(QStringLiteral("cancelButton")));
    ASSERT_TRUE(d.WaitFor([&] { return d.TopName() == kEditor; })) << d.TopName().toStdString();
    editor.ExpectItsKeys(QStringLiteral("keys-back-after-cut"));
}

// ---- the insert-image wizard ----

struct KeysBackOpenPicker final : shell::IOpenFilePicker {
    QString answer;
    std::optional<QString> PickOpenFile(const QString&, const QStringList&) override { return answer; }
};

// Made before the harness, which registers it.
struct KeysBackPickerFirst {
    std::shared_ptr<KeysBackOpenPicker> picker = std::make_shared<KeysBackOpenPicker>();
};

class EditorKeysAfterTheWizard : protected KeysBackPickerFirst, public testing_support::EditorPageTest {
protected:
    EditorKeysAfterTheWizard()
        : EditorPageTest([this](shell::ServiceRegistry& r, const QString& data) {
              r.addInstance<shell::IOpenFilePicker>(picker);
              testing_support::RegisterEditorServices(r, data);
          }) {}
    void Press(const char* name) {
        QQuickItem* item = harness.FindShown(QString::fromLatin1(name));
        ASSERT_NE(item, nullptr) << name;
        harness.Click(item);
        harness.Settle();
    }
    bool WizardShown() {
        return QTest::qWaitFor(
            [&] { return qobject_cast<editor::InsertImagePageViewModel*>(harness.Navigation().TopViewModel()); },
            10000);
    }

};

TEST_F(EditorKeysAfterTheWizard, InsertingAPictureOrCancellingGivesTheKeysBack) {
    Open(testing_support::KyxDesign(KeysBackSquares()));
    KeysBackEditor editor(harness);
    const QString file = harness.DataFolder() + QStringLiteral("/flower.png");
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(testing_support::PngBytes(Qt::white, {120, 80}, {40, 20, 40, 40}, QColor(0x20, 0x40, 0xd0)));
    }
    picker->answer = file;
    struct Row {
        const char* how;
        std::vector<const char*> presses; // on the wizard's steps
        int inserted;
    };
    const Row rows[] = {{"inserted", {"optionsOk", "borderOk"}, 1}, {"cancelled", {"optionsCancel"}, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.how);
        const int undos = Undos();
        QTest::qWait(int(shell::ClickHandler::discardThresholdMilliseconds) + 50);
        Press("bar_InsertEmbroideryMenu");
        Press("subMenuEntry_7");
        ASSERT_TRUE(WizardShown());
        for (const char* press : row.presses) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return harness.FindShown(QString::fromLatin1(press)); }, 5000)) << press;
            Press(press);
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return Vm() && harness.Navigation().TopViewModel() == Vm(); }, 10000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return Undos() == undos + row.inserted; }, 10000));
        editor.ExpectItsKeys(QStringLiteral("keys-back-after-wizard-%1").arg(QLatin1String(row.how)));
        if (HasFatalFailure())
            return;
    }
}

// ---- a recent card of the home page ----

// The system's save dialog is a window of its own: it takes the keyboard
// while it is open, and the window manager gives it back to the application
// once it closes.
struct KeysBackSaveDialog {
    std::shared_ptr<testing_support::ScriptedSavePicker> picker = std::make_shared<testing_support::ScriptedSavePicker>();
    bool hadTheKeyboard = false;

    void TakeTheKeyboard() {
        QWindow dialog;
        dialog.resize(400, 300);
        dialog.show();
        dialog.requestActivate();
        hadTheKeyboard = QTest::qWaitForWindowActive(&dialog);
        dialog.hide();
    }
};

// The home page with the application's editor and recent-files panel, the
// editor's events and what else extra registers; the editor's first-arrival
// help information already seen.
std::unique_ptr<HomePageFixture> KeysBackHome(std::function<void(shell::ServiceRegistry&)> extra) {
    auto home = std::make_unique<HomePageFixture>(
        QSize(1280, 800),
        [extra = std::move(extra)](shell::ServiceRegistry& r, const QString&) {
            r.addSingleton<shell::EventAggregator>(
                [](shell::ServiceRegistry&) { return std::make_shared<shell::EventAggregator>(); });
            r.addSingleton<shell::MessageCenter>(
                [](shell::ServiceRegistry&) { return std::make_shared<shell::MessageCenter>(); });
            extra(r);
        },
        HomePageFixture::UnitsDialog::StandIn, HomePageFixture::Editor::App, HomePageFixture::Recent::App);
    home->Preferences().Set(QStringLiteral("HelpInfoPopupShown"), true);
    return home;
}

class EditorKeysFromARecentCard : public ::testing::Test {
protected:
    EditorKeysFromARecentCard() {
        saveDialog.picker->whileAsked = [this] { saveDialog.TakeTheKeyboard(); };
        home = KeysBackHome([this](shell::ServiceRegistry& r) {
            r.addInstance<shell::IAppFileService>(std::make_shared<shell::AppFileService>(saveDialog.picker));
        });
    }

    testing_support::QuickHarness& Harness() { return *home->harness; }
    pages::RecentFilesViewModel* Panel() const {
        QQuickItem* view = home->harness->Find(QStringLiteral("RecentFilesViewModel"));
        return view ? view->property("vm").value<pages::RecentFilesViewModel*>() : nullptr;
    }
    // A project kept on this machine, as the editor leaves one for home.
    void KeepProject(const QString& name) {
        auto store = Harness().Registry().resolve<cloud::IRecentFilesService>();
        const QString id = cloud::ProjectStoreFolder::NewProjectId();
        cloud::ProjectInformation info;
        info.Name = name;
        info.Type = QStringLiteral("kyx");
        store->WriteWorkingPair(id, QByteArray::fromStdString(KeysBackKyx(KeysBackSquares())), info);
        ASSERT_TRUE(store->MoveToRecentFilesFolder(id));
    }
    // The card of that project, Open in Canvas, and the editor on it.
    void OpenFromItsCard(const QString& name) {
        pages::RecentFilesViewModel* panel = Panel();
        ASSERT_NE(panel, nullptr);
        int index = -1;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                for (int i = 0; i < panel->RecentFiles()->Count(); ++i)
                    if (panel->RecentFiles()->At(i)->Title() == name)
                        index = i;
                return index >= 0;
            },
            10000))
            << name.toStdString();
        Harness().Settle();
        QQuickItem* card = Harness().Find(QStringLiteral("fileCard_%1").arg(index));
        ASSERT_NE(card, nullptr);
        home->now += 1500;
        Harness().Click(card);
        QTest::qWait(350);
        Harness().Settle();
        home->now += 1500;
        QQuickItem* open = Harness().FindShown(QStringLiteral("openInCanvas"));
        ASSERT_NE(open, nullptr);
        Harness().Click(open);
        ASSERT_TRUE(home->WaitForPage(kEditor, 15000)) << home->Pages().join(' ').toStdString();
    }

    KeysBackSaveDialog saveDialog;
    std::unique_ptr<HomePageFixture> home;
};

TEST_F(EditorKeysFromARecentCard, TheEditorHearsItsKeysAlsoAfterTheSaveDialogHadTheKeyboard) {
    KeepProject(QStringLiteral("Kite"));
    ASSERT_NE(home->OpenHome(), nullptr);
    OpenFromItsCard(QStringLiteral("Kite"));
    if (HasFatalFailure())
        return;
    KeysBackEditor editor(Harness());
    editor.ExpectItsKeys(QStringLiteral("keys-back-recent-card"));
    if (HasFatalFailure())
        return;

    // Save As: the dialog has the keyboard, and the application's window has
    // it back only once the user turns to it again.
    const QString saved = Harness().DataFolder() + QStringLiteral("/Kite copy.kyx");
    saveDialog.picker->answer = saved;
    editor.Key(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(saved); }, 10000)) << "Ctrl+Shift+S saved";
    ASSERT_TRUE(saveDialog.hadTheKeyboard);
    ASSERT_FALSE(Harness().Window().isActive());

    // Home, and the project from its card again, clicked before the window has the keyboard.
    QTest::qWait(1100);
    Harness().Click(Harness().FindShown(QStringLiteral("homeButton")));
    ASSERT_TRUE(home->WaitForPage(kHomePage, 10000)) << home->Pages().join(' ').toStdString();
    Harness().Settle();
    OpenFromItsCard(QStringLiteral("Kite copy"));
    if (HasFatalFailure())
        return;
    Harness().Window().requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Harness().Window()));
    Harness().Settle();
    EXPECT_FALSE(Harness().Window().activeFocusItem() && !Harness().Window().activeFocusItem()->isVisible())
        << "the keyboard went back into the home page under the editor";
    editor.ExpectItsKeys(QStringLiteral("keys-back-recent-card-after-save"));
}

// ---- a new canvas from a home page that is the first page ----

// Home opened as the first page of the window (as "--page
// CraftingMachineHomePage" starts), so the editor comes over it as a modal page.
class EditorKeysOnANewCanvas : public ::testing::Test, public PackageFixture {
protected:
    EditorKeysOnANewCanvas() {
        Publish(QStringLiteral("csamples"), QStringLiteral("2"),
                MakeZip({{"shapes-samples-list.json",
                          R"([{"type": 1, "name": "square", "shape_paths_data": ["M0 0 H4 V4 Z"]}])"}}));
        home = KeysBackHome(
            [this](shell::ServiceRegistry& r) { r.addInstance<editor::ICraftingSamplesOrShapesService>(samples); });
        arrows = std::make_unique<shell::ArrowKeys>(Harness().Registry());
        QCoreApplication::instance()->installEventFilter(arrows.get());
    }
    ~EditorKeysOnANewCanvas() override { QCoreApplication::instance()->removeEventFilter(arrows.get()); }

    testing_support::QuickHarness& Harness() { return *home->harness; }
    void PressShown(const char* name) {
        home->now += 1500;
        QQuickItem* item = Harness().FindShown(QString::fromLatin1(name));
        ASSERT_NE(item, nullptr) << name;
        Harness().Click(item);
        Harness().Settle();
    }

    std::shared_ptr<editor::CraftingSamplesOrShapesService> samples =
        std::make_shared<editor::CraftingSamplesOrShapesService>(Context());
    std::unique_ptr<HomePageFixture> home;
    // As the application has them.
    std::unique_ptr<shell::ArrowKeys> arrows;
};

TEST_F(EditorKeysOnANewCanvas, AfterTheDeclinedDownloadTheEditorOverTheFirstPageHearsItsKeys) {
    ASSERT_TRUE(Harness().Navigate(kHomePage).Success);
    ASSERT_FALSE(Harness().Navigation().InNavigationContainer());
    home->alertShot = QStringLiteral("keys-new-canvas-download-question");
    EXPECT_EQ(home->Alerts(10000, {QStringLiteral("alertCancel")}),
              QStringList{"Download|New crafting samples and shapes are available. Do you want to download and "
                          "install them now?|OK/Cancel"});
    Harness().Settle();
    PressShown("tileSmall");
    ASSERT_TRUE(QTest::qWaitFor([&] { return Harness().Navigation().TopName() == kEditor; }, 15000))
        << Harness().Navigation().TopName().toStdString();
    EXPECT_EQ(Harness().Navigation().Names(shell::NavigationService::Layer::Modal), QStringList{kEditor});
    KeysBackEditor editor(Harness());
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor.Canvas() && editor.Canvas()->ViewModel(); }, 10000));
    // A vertical and a horizontal line from the Add flyout, the second selected.
    for (const char* line : {"subMenuEntry_16", "subMenuEntry_17"}) {
        QTest::qWait(int(shell::ClickHandler::discardThresholdMilliseconds) + 50);
        testing_support::ShowToolButton(Harness(), "AddElementMenu");
        PressShown("bar_AddElementMenu");
        PressShown(line);
        if (HasFatalFailure())
            return;
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor.Elements() == 2 && editor.Selected() == 1; }, 5000))
        << editor.Elements() << " elements, " << editor.Selected() << " selected";
    Harness().Settle();
    QTest::qWait(300);
    // The arrows move the selection (a move puts copies in the document's place).
    const auto leftOfTheLast = [&] {
        document::ICraftingDocumentElement* const last[] = {editor.Doc().Elements().toVector().back()};
        return document::CraftingExtensions::CalculateTotalTransformedBounds(last)->left;
    };
    const float left = leftOfTheLast();
    editor.Key(Qt::Key_Right);
    EXPECT_FLOAT_EQ(leftOfTheLast(), left + 1) << "Right arrow";
    editor.Key(Qt::Key_Delete);
    EXPECT_EQ(editor.Elements(), 1) << "Delete";
    editor.Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editor.Elements(), 2) << "Ctrl+Z";
    editor.ExpectItsKeys(QStringLiteral("keys-new-canvas"));
}

} // namespace
