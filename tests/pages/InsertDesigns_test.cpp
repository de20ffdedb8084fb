// Designs brought into the open design through the editor's view model: files
// picked on this computer, the answers that pages opened over the editor give
// on its next arrival, and the openers of those pages. Real navigation with
// recording pages under the target names, real alerts answered in an
// offscreen window, real files, samples folder, machines list and colours.
#include "BigDesigns.h"
#include "DamagedPictures.h"
#include "PngBytes.h"
#include "ProbeViewModel.h"
#include "QuickHarness.h"
#include "SlowPictures.h"
#include "WaitTask.h"

#include "cloud/files/InsertImageFileType.h"
#include "cloud/files/KyxReading.h"
#include "cloud/files/OpenFileService.h"
#include "cutter/machines/CraftingMachinesService.h"
#include "cutter/machines/ICraftingMachinesService.h"
#include "cutter/usb/PavonisUsbFactoryNull.h"
#include "document/CraftingDocument.h"
#include "document/CraftingExtensions.h"
#include "document/ICraftingDocumentImageElement.h"
#include "document/ICraftingDocumentPathElement.h"
#include "document/UndoRedoManager.h"
#include "document/kyx/Base64.h"
#include "document/kyx/ICraftingDocumentExtensions.h"
#include "editor/catalogue/CraftingMaterialColorSettings.h"
#include "pages/editor/DesignAndShapeCategory.h"
#include "editor/imagewizard/CraftingBorderSettings.h"
#include "editor/imagewizard/InsertImageResult.h"
#include "geometry/pathops/ElementFactoryPaths.h"
#include "geometry/svg/EmbeddedSvgElement.h"
#include "gfx/Codec.h"
#include "editor/packages/CraftingSamplesOrShapesService.h"
#include "editor/viewmodel/CraftingMachineCanvasPageViewModel.h"
#include "shell/II18n.h"
#include "shell/colours/CraftingLastUsedColors.h"
#include "shell/dialogs/IPageDialogService.h"
#include "shell/navigation/INavigationService.h"
#include "shell/platform/IOpenFilePicker.h"
#include "shell/viewmodels/ClickHandler.h"
#include "shell/viewmodels/FireAndForget.h"

#include <QDir>
#include <QFile>
#include <QSizeF>
#include <QTest>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <gtest/gtest.h>

#include <span>
#include <sstream>

#include "TestPagesPlugin.h"

namespace {

using editor::CraftingMachineCanvasPageViewModel;
using shell::ui::InsertImageFileType;
using testing_support::PngBytes;
using testing_support::QuickHarness;
using testing_support::Wait;
using DocumentPtr = std::shared_ptr<document::ICraftingDocument>;

const QString kProbes = QStringLiteral("Stitchwork.TestPages");
const QStringList kPages{"Start",
                         "InsertImageWizardPage",
                         "CraftingProject",
                         "CraftingAddBorderPopup",
                         "DesignsAndShapesPopUp",
                         "ManageMachines",
                         "CraftingMachineVaultPage",
                         "CraftingMachineLibraryPage",
                         "CraftingMachineHomePage",
                         "CraftingMachineCanvasPage"};

QByteArray KyxText(int width, int height, const QByteArray& elements, const char* version = "1.0") {
    const QByteArray w = QByteArray::number(width), h = QByteArray::number(height);
    return "<kyx version=\"" + QByteArray(version) + "\" width=\"" + w + "mm\" height=\"" + h + "mm\" viewBox=\"0 0 " +
           w + " " + h + "\" xmlns=\"http://www.w3.org/2000/svg\">" + elements + "</kyx>";
}

QByteArray CutPath(const char* data, const char* materialColor) {
    return QByteArray("<path crafting-type=\"cut\" fill=\"none\" stroke=\"#000000\" stroke-width=\"0.5\" "
                      "material-color=\"") +
           materialColor + "\" d=\"" + data + "\" />";
}

// A 200 x 100 mm design of two paths in two colours.
const QByteArray kRose = KyxText(200, 100, CutPath("M10 10 L30 10 L30 20 L10 20 Z", "#c81e1e") +
                                               CutPath("M170 80 L190 80 L190 90 Z", "#1e64c8"));
const QByteArray kSvg = "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20mm\" "
                        "height=\"10mm\" viewBox=\"0 0 20 10\"><rect width=\"20\" height=\"10\" fill=\"#336699\"/></svg>";

bool Write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The system's open dialog, which an offscreen test cannot drive.
struct ScriptedOpenPicker final : shell::IOpenFilePicker {
    std::optional<QString> answer;
    QStringList choicesAsked{"<not asked>"};
    std::optional<QString> PickOpenFile(const QString&, const QStringList& choices) override {
        choicesAsked = choices;
        return answer;
    }
};

std::optional<gfx::Rect> SelectionBounds(document::ICraftingDocument& doc) {
    return document::CraftingExtensions::CalculateTotalTransformedBounds(doc.SelectedObjects().toVector());
}

void ExpectRect(const std::optional<gfx::Rect>& actual, gfx::Rect expected, float tolerance = 0.01f) {
    ASSERT_TRUE(actual);
    EXPECT_NEAR(actual->left, expected.left, tolerance);
    EXPECT_NEAR(actual->top, expected.top, tolerance);
    EXPECT_NEAR(actual->right, expected.right, tolerance);
    EXPECT_NEAR(actual->bottom, expected.bottom, tolerance);
}

class InsertDesigns : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(harness.Navigate("/NavigationPage/Start").Success);
        machines = std::make_shared<cutter::CraftingMachinesService>(harness.Registry().resolve<core::IPreferences>(),
                                                                     std::make_shared<cutter::PavonisUsbFactoryNull>());
        vm = Make();
        vm->Initialize({});
        for (shell::BindableBase* raising : std::initializer_list<shell::BindableBase*>{vm.get(), vm->Insert()})
            QObject::connect(raising, &shell::BindableBase::propertyRaised,
                             [this](const QString& name) { raised << name; });
    }
    void TearDown() override {
        vm.reset();
        harness.Settle();
    }

    shell::NavigationTable MakeTable() {
        shell::NavigationTable table;
        for (const QString& name : kPages)
            table.page(name, kProbes, "ProbePage", [this, name](shell::ServiceRegistry&) {
                auto probe = std::make_unique<testpages::ProbeViewModel>(name, log);
                probes[name] = probe.get();
                return probe;
            });
        table.navigationContainer();
        return table;
    }
    std::unique_ptr<CraftingMachineCanvasPageViewModel> Make() {
        editor::EditorServices services;
        services.preferences = harness.Registry().resolve<core::IPreferences>();
        services.i18n = harness.Registry().resolve<shell::II18n>();
        services.dialogs = harness.Registry().resolve<shell::IPageDialogService>();
        services.navigation = harness.Registry().resolve<shell::INavigationService>();
        services.openPicker = picker;
        services.lastUsedColors = colours;
        services.samples = samples;
        services.machines = machines;
        services.clicks = &clicks;
        return std::make_unique<CraftingMachineCanvasPageViewModel>(std::move(services));
    }

    document::ICraftingDocument& Doc() { return *vm->CraftingDocument(); }
    int Undos() { return Doc().UndoRedoManager().UndoCount(); }
    int Built(const QString& page) const { return int(log.count(page + " built")); }
    const shell::NavigationParameters& Received(const QString& page) { return probes[page]->lastParameters; }
    QString InFiles(const QString& name) const { return QDir(harness.DataFolder()).filePath("files/" + name); }
    QString InSamples(const QString& name) const { return QDir(samples->FolderPath()).filePath(name); }

    // Starts the operation; the test answers its alerts meanwhile.
    std::shared_ptr<bool> Start(QCoro::Task<> task) {
        auto done = std::make_shared<bool>(false);
        shell::FireAndForgetSafeAsync([](QCoro::Task<> running, std::shared_ptr<bool> finished) -> QCoro::Task<> {
            co_await std::move(running);
            *finished = true;
        }(std::move(task), done));
        return done;
    }
    bool Finish(const std::shared_ptr<bool>& done) {
        const bool finished = QTest::qWaitFor([&] { return *done; }, 5000);
        harness.Settle();
        return finished;
    }
    void Arrive(const shell::NavigationParameters& parameters) {
        ASSERT_TRUE(Finish(Start(vm->OnNavigatedToAsync(parameters))));
    }
    // Whether the last arrival ran to its end (its last step raises the units).
    bool ArrivalCompleted() const { return raised.contains("MeasurementUnits"); }

    // The alert on screen (title, message, visible buttons), answered with its last button.
    QStringList AnswerAlert(const QString& shot) {
        if (!QTest::qWaitFor([&] { return harness.Find("alertMessage") != nullptr; }, 5000))
            return {};
        harness.Settle();
        harness.Screenshot(shot);
        QStringList texts{harness.Find("alertTitle")->property("text").toString(),
                          harness.Find("alertMessage")->property("text").toString()};
        QQuickItem* last = nullptr;
        for (const char* button : {"alertAccept", "alertCancel"}) {
            QQuickItem* item = harness.Find(button);
            if (item && item->isVisible()) {
                texts << item->property("text").toString();
                last = item;
            }
        }
        const QPointer<QQuickItem> shown = harness.Find("alertMessage");
        harness.Click(last);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !shown; }, 5000));
        return texts;
    }

    void WriteSamples(const QByteArray& list) { ASSERT_TRUE(Write(InSamples("shapes-samples-list.json"), list)); }
    editor::DesignAndShapeResult Chosen(const QString& name) {
        for (const editor::CraftingSampleOrShapeItem& item : samples->EnumerateItems()) {
            if (item.Name == name)
                return {item.ItemFilePath.value_or(QString()), item.Name, item.SamplesPathData.value_or(QStringList()),
                        true};
        }
        ADD_FAILURE() << "no item " << name.toStdString();
        return {};
    }

    QStringList log;
    QHash<QString, QPointer<testpages::ProbeViewModel>> probes;
    std::shared_ptr<editor::CraftingSamplesOrShapesService> samples;
    QuickHarness harness{MakeTable(), [this](shell::ServiceRegistry& r, const QString& dataFolder) {
                             editor::PackageServiceContext context;
                             context.preferences = r.resolve<core::IPreferences>();
                             context.localDataFolder = dataFolder;
                             samples = std::make_shared<editor::CraftingSamplesOrShapesService>(context);
                         }};
    std::shared_ptr<ScriptedOpenPicker> picker = std::make_shared<ScriptedOpenPicker>();
    std::shared_ptr<shell::CraftingLastUsedColors> colours = std::make_shared<shell::CraftingLastUsedColors>();
    std::shared_ptr<cutter::CraftingMachinesService> machines;
    qint64 clickMs = 100000;
    shell::ClickHandler clicks{[this] { return clickMs; }};
    std::unique_ptr<CraftingMachineCanvasPageViewModel> vm;
    QStringList raised;
};

// ---- files from this computer ----

TEST_F(InsertDesigns, AKyxFileLandsAboutItsCanvasCentreAsOneUndoEntry) {
    ASSERT_TRUE(Write(InFiles("rose.kyx"), kRose));
    picker->answer = InFiles("rose.kyx");
    const int repaints = vm->SvgElementCounter();
    ASSERT_TRUE(Finish(Start(vm->OnInsertFromDeviceAsync())));

    EXPECT_EQ(picker->choicesAsked, (QStringList{".svg", ".png", ".jpg", ".jpeg", ".jfif", ".jpe", ".jif", ".kyx"}))
        << "pictures first";
    EXPECT_EQ(Undos(), 1);
    EXPECT_EQ(vm->SvgElementCounter(), repaints + 1);
    // The source canvas centre (100, 50) lands on the sheet's (150, 150); the two paths come as one group.
    ASSERT_EQ(Doc().RootElement()->Children().size(), 1u);
    ExpectRect(SelectionBounds(Doc()), gfx::Rect{60, 110, 240, 190});
    const auto recent = colours->GetMostRecentColors(5);
    EXPECT_EQ(recent.size(), 2u);
    EXPECT_NE(std::find(recent.begin(), recent.end(), shell::ColorRGB{0xc8, 0x1e, 0x1e}), recent.end());
    EXPECT_NE(std::find(recent.begin(), recent.end(), shell::ColorRGB{0x1e, 0x64, 0xc8}), recent.end());

    vm->OnUndo();
    EXPECT_TRUE(Doc().RootElement()->Children().empty());
}

TEST_F(InsertDesigns, PicturesOpenTheWizardByNameOrByContent) {
    const QByteArray png = PngBytes();
    const struct {
        const char* file;
        QByteArray bytes;
        const char* name;
        InsertImageFileType type;
    } rows[] = {
        {"Logo.PNG", png, "Logo", InsertImageFileType::JPG},      // upper case still a bitmap, passed as JPG
        {"photo.JPG", png, "photo", InsertImageFileType::JPG},    // any picture that decodes, by name
        {"scan.jfif", png, "scan", InsertImageFileType::JPG},
        {"drawing.txt", kSvg, "drawing", InsertImageFileType::SVG},  // sniffed, whatever the name says
        {"plain.svg", kSvg, "plain", InsertImageFileType::SVG},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.file);
        ASSERT_TRUE(harness.Navigate("/NavigationPage/Start").Success);
        ASSERT_TRUE(Write(InFiles(row.file), row.bytes));
        picker->answer = InFiles(row.file);
        const int built = Built("InsertImageWizardPage");
        ASSERT_TRUE(Finish(Start(vm->OnInsertFromDeviceAsync())));
        ASSERT_EQ(Built("InsertImageWizardPage"), built + 1);
        const shell::NavigationParameters& p = Received("InsertImageWizardPage");
        EXPECT_EQ(p.GetValue<QString>("FileName"), row.name);
        EXPECT_EQ(p.GetValue<QByteArray>("FileBytes"), row.bytes);
        EXPECT_EQ(p.GetValue<InsertImageFileType>("Type", InsertImageFileType::None), row.type);
        EXPECT_FALSE(p.ContainsKey("InsertingImageFromHomePage"));
        EXPECT_EQ(Undos(), 0) << "the picture is inserted when the wizard answers";
    }
    harness.Screenshot("insert-wizard-opened");
}

TEST_F(InsertDesigns, FilesThatAreNoDesignAreRefusedWithTheDocumentUnchanged) {
    ASSERT_TRUE(Write(InFiles("first.kyx"), KyxText(100, 100, CutPath("M0 0 L5 5", "#000000"))));
    picker->answer = InFiles("first.kyx");
    ASSERT_TRUE(Finish(Start(vm->OnInsertFromDeviceAsync())));
    const std::string before = document::ICraftingDocumentExtensions::SaveKYX(Doc(), false);

    const struct {
        const char* file;
        QByteArray bytes;
    } rows[] = {
        {"notes.txt", "Remember the milk.\n"},
        {"future.kyx", KyxText(100, 100, CutPath("M0 0 L5 5", "#000000"), "9.0")},
        {"broken.kyx", KyxText(100, 100, "<path d=").left(90)},
        {"gone.kyx", {}},  // vanishes between the picker and the read
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.file);
        if (!row.bytes.isNull()) {
            ASSERT_TRUE(Write(InFiles(row.file), row.bytes));
        }
        picker->answer = InFiles(row.file);
        const auto done = Start(vm->OnInsertFromDeviceAsync());
        EXPECT_EQ(AnswerAlert(QStringLiteral("insert-refused-%1").arg(row.file)),
                  QStringList({"Error Inserting File", "The selected file is not a compatible file format", "OK"}));
        ASSERT_TRUE(Finish(done));
        EXPECT_EQ(document::ICraftingDocumentExtensions::SaveKYX(Doc(), false), before);
        EXPECT_EQ(Undos(), 1);
    }
}

TEST_F(InsertDesigns, DamagedPicturesAreRefusedBeforeTheWizard) {
    for (const testing_support::DamagedPicture& damaged : testing_support::DamagedPictures()) {
        SCOPED_TRACE(damaged.file);
        ASSERT_TRUE(Write(InFiles(damaged.file), damaged.bytes));
        picker->answer = InFiles(damaged.file);
        const int built = Built("InsertImageWizardPage");
        const auto done = Start(vm->OnInsertFromDeviceAsync());
        EXPECT_EQ(AnswerAlert(QStringLiteral("insert-refused-%1").arg(damaged.file)).join(u'|'),
                  testing_support::kInsertRefusal);
        ASSERT_TRUE(Finish(done));
        EXPECT_EQ(Built("InsertImageWizardPage"), built);
        EXPECT_EQ(Undos(), 0);
    }
}

TEST_F(InsertDesigns, ACancelledPickerDoesNothing) {
    picker->answer.reset();
    const int repaints = vm->SvgElementCounter();
    ASSERT_TRUE(Finish(Start(vm->OnInsertFromDeviceAsync())));
    EXPECT_EQ(vm->SvgElementCounter(), repaints);
    EXPECT_EQ(Undos(), 0);
    EXPECT_EQ(harness.Navigation().CurrentPageName(), "Start");
    EXPECT_EQ(harness.Find("alertMessage"), nullptr);
}

TEST_F(InsertDesigns, KyxFilesByPathAndStreamAreCentredOnTheirContent) {
    // Only the caller brackets these with the undo entry and the tail.
    EXPECT_FALSE(vm->Insert()->InsertKYXFile(InFiles("missing.kyx")));

    ASSERT_TRUE(Write(InFiles("empty.kyx"), KyxText(50, 50, "")));
    EXPECT_TRUE(vm->Insert()->InsertKYXFile(InFiles("empty.kyx")));
    EXPECT_TRUE(Doc().RootElement()->Children().empty()) << "nothing, not an empty group";

    // The content's bounds (10..30, 10..20) are centred on the sheet, whatever the source canvas.
    std::istringstream stream(KyxText(500, 20, CutPath("M10 10 L30 10 L30 20 L10 20 Z", "#112233")).toStdString());
    EXPECT_TRUE(vm->Insert()->InsertKYXFile(stream));
    ExpectRect(SelectionBounds(Doc()), gfx::Rect{140, 145, 160, 155});
    EXPECT_EQ(colours->GetMostRecentColors(1), (std::vector<shell::ColorRGB>{{0x11, 0x22, 0x33}}));

    std::istringstream broken("<kyx version=\"1.0\" width=");
    EXPECT_FALSE(vm->Insert()->InsertKYXFile(broken));
    EXPECT_EQ(Undos(), 0);
}

// ---- answers on arrival ----

TEST_F(InsertDesigns, APictureOpenedOnTheHomePageGoesThroughTheWizardAndEndsTheArrival) {
    const QByteArray png = PngBytes();
    Arrive({{"ShouldOpenFile", true},
            {"FileName", QStringLiteral("Garden")},
            {"FileBytes", png},
            {"Type", QVariant::fromValue(InsertImageFileType::JPG)}});
    ASSERT_EQ(Built("InsertImageWizardPage"), 1);
    const shell::NavigationParameters& p = Received("InsertImageWizardPage");
    EXPECT_TRUE(p.GetValue<bool>("InsertingImageFromHomePage"));
    EXPECT_EQ(p.GetValue<QString>("FileName"), "Garden");
    EXPECT_EQ(p.GetValue<QByteArray>("FileBytes"), png);
    EXPECT_EQ(p.GetValue<InsertImageFileType>("Type", InsertImageFileType::None), InsertImageFileType::JPG);
    EXPECT_FALSE(ArrivalCompleted());

    // The wizard cancelled: back to the home page.
    raised.clear();
    Arrive({{"InsertingImageFromHomePage", true}});
    EXPECT_TRUE(QTest::qWaitFor([&] { return harness.Navigation().CurrentPageName() == "CraftingMachineHomePage"; },
                                5000));
}

TEST_F(InsertDesigns, TheProjectPageAndANewMachineFollowTheirPopups) {
    editor::CraftingMaterialColorSettings settings(QStringLiteral("12-inch-by-12-inch"));
    settings.MaterialSizeWidthInMm = 210;
    Arrive({{"PrepareProjectResultKey", QVariant::fromValue(settings)}});
    ASSERT_EQ(Built("CraftingProject"), 1);
    const shell::NavigationParameters& p = Received("CraftingProject");
    EXPECT_EQ(p.GetValue<DocumentPtr>("OriginalCraftingDocument").get(), vm->CraftingDocument());
    EXPECT_EQ(p.GetValue<editor::CraftingMaterialColorSettings>("CraftingMaterialColorSettings").MaterialSizeWidthInMm,
              210);
    EXPECT_TRUE(p.ContainsKey("CraftingMachineKey"));
    EXPECT_TRUE(ArrivalCompleted());

    cutter::CraftingMachinesItem a, b;
    a.SetMachineName(QStringLiteral("A"));
    a.SetMacAddress(QStringLiteral("AA:00:00:00:00:01"));
    b.SetMachineName(QStringLiteral("B"));
    b.SetMacAddress(QStringLiteral("AA:00:00:00:00:02"));
    machines->AddOrMergeMachine(a);
    const cutter::CraftingMachinesItemPtr added = machines->AddOrMergeMachine(b);
    Arrive({{"NewMachineResultKey", QVariant::fromValue(added)}});
    for (const auto& machine : machines->Machines())
        EXPECT_EQ(machine->IsDefault(), machine->MachineName() == QStringLiteral("B"));
    // A value of another type is no answer.
    Arrive({{"NewMachineResultKey", QStringLiteral("A")}});
    for (const auto& machine : machines->Machines())
        EXPECT_EQ(machine->IsDefault(), machine->MachineName() == QStringLiteral("B"));
}

TEST_F(InsertDesigns, ASampleDesignIsInsertedAsOneUndoEntryAndNothingOutsideItsFolderOpens) {
    ASSERT_TRUE(Write(InSamples("heart.kyx"), KyxText(100, 100, CutPath("M40 40 L60 40 L60 50 Z", "#aa0000"))));
    // A list entry that names a plain file, which is a link to a file elsewhere.
    ASSERT_TRUE(Write(InFiles("private.kyx"), KyxText(100, 100, CutPath("M0 0 L9 9", "#000000"))));
    ASSERT_TRUE(QFile::link(InFiles("private.kyx"), InSamples("escape.kyx")));
    WriteSamples(R"([{"sample_filename": "heart.kyx", "type": 0, "name": "Heart"},
                     {"sample_filename": "escape.kyx", "type": 0, "name": "Escape"}])");

    Arrive({{"DesignsResultKey", QVariant::fromValue(Chosen("Heart"))}});
    EXPECT_EQ(Undos(), 1);
    ExpectRect(SelectionBounds(Doc()), gfx::Rect{140, 145, 160, 155});
    EXPECT_TRUE(ArrivalCompleted());

    raised.clear();
    const std::string before = document::ICraftingDocumentExtensions::SaveKYX(Doc(), false);
    Arrive({{"DesignsResultKey", QVariant::fromValue(Chosen("Escape"))}});
    EXPECT_EQ(document::ICraftingDocumentExtensions::SaveKYX(Doc(), false), before);
    EXPECT_EQ(Undos(), 1);
    EXPECT_FALSE(ArrivalCompleted()) << "a sample not found ends the arrival";

    const struct {
        const char* item;
        const char* folder;
        bool inside;
    } paths[] = {
        {"heart.kyx", "", true},
        {"../files/private.kyx", "", false},
        {"escape.kyx", "", false},
        {"missing.kyx", "", false},
        {"", "", false},  // the folder itself
    };
    for (const auto& row : paths) {
        SCOPED_TRACE(row.item);
        EXPECT_EQ(editor::CraftingInsert::SampleFilePath(samples->FolderPath(), row.item).has_value(), row.inside);
    }
    // An absolute path is taken as it is, and still must lie inside.
    EXPECT_TRUE(editor::CraftingInsert::SampleFilePath(samples->FolderPath(), InSamples("heart.kyx")));
    EXPECT_FALSE(editor::CraftingInsert::SampleFilePath(samples->FolderPath(), InFiles("private.kyx")));
}

TEST_F(InsertDesigns, AShapeFitsThreeInchesCentredInItsColourAndOnlyWhenChosen) {
    WriteSamples(R"([{"type": 1, "name": "Wide", "shape_paths_data": ["M0 0 L152.4 0 L152.4 76.2 L0 76.2 Z"]},
                     {"type": 1, "name": "Line", "shape_paths_data": ["M0 0 L50 0"]}])");
    editor::DesignAndShapeResult wide = Chosen("Wide");
    wide.ItemSelected = false;
    Arrive({{"ShapesResultKey", QVariant::fromValue(wide)}});
    EXPECT_EQ(Undos(), 0);
    EXPECT_FALSE(ArrivalCompleted());

    Arrive({{"ShapesResultKey", QVariant::fromValue(Chosen("Wide"))}});
    EXPECT_EQ(Undos(), 1);
    // 152.4 x 76.2 becomes 76.2 x 38.1 about the sheet's centre.
    ExpectRect(SelectionBounds(Doc()), gfx::Rect{111.9f, 130.95f, 188.1f, 169.05f});
    const auto selected = Doc().SelectedObjects().toVector();
    ASSERT_EQ(selected.size(), 1u);
    const auto* path = dynamic_cast<const document::ICraftingDocumentPathElement*>(selected[0]);
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->PathType(), document::CraftingPathType::cut);
    EXPECT_EQ(path->MaterialColor(), (document::CraftingDocumentRGB{0xaa, 0x81, 0xac}));

    // Zero height: inserted as it is.
    Arrive({{"ShapesResultKey", QVariant::fromValue(Chosen("Line"))}});
    EXPECT_EQ(Undos(), 2);
    ExpectRect(SelectionBounds(Doc()), gfx::Rect{125, 150, 175, 150});
}

// A sample design that takes long to read, and a shape whose path takes long
// to make, chosen in the gallery: the work runs on a worker under the page's
// busy indicator, the window never stalls for as long as it takes, and the
// design lands as one undo entry.
TEST_F(InsertDesigns, ABigSampleOrShapeIsMadeOnAWorkerWhileTheWindowAnswers) {
    constexpr int kSegments = 200'000;
    const QByteArray longPath = testing_support::LongPathData(kSegments);
    ASSERT_TRUE(Write(InSamples("long.kyx"), testing_support::LongPathKyx(kSegments)));
    WriteSamples(R"([{"sample_filename": "long.kyx", "type": 0, "name": "Long"},
                     {"type": 1, "name": "Zigzag", "shape_paths_data": [")" + longPath + R"("]}])");
    const struct {
        const char* key;
        const char* item;
        std::function<void()> work; // what the insertion does off the window's thread, run here to time it
    } rows[] = {
        {"DesignsResultKey", "Long",
         [&] {
             QFile file(InSamples("long.kyx"));
             ASSERT_TRUE(file.open(QIODevice::ReadOnly));
             std::istringstream stream(file.readAll().toStdString());
             EXPECT_NE(cloud::KyxReading::Read(stream).document, nullptr);
         }},
        {"ShapesResultKey", "Zigzag",
         [&] {
             EXPECT_NE(geometry::ElementFactory::CreateCutPathWithSvgPathData(longPath.toStdString(),
                                                                                {0xaa, 0x81, 0xac}),
                       nullptr);
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.item);
        const editor::DesignAndShapeResult chosen = Chosen(row.item);
        const qint64 workMs = testing_support::MillisecondsOf(row.work);
        const int undos = Undos();
        int busyTicks = 0;
        testing_support::WindowStallWatch watch([&] {
            busyTicks += vm->Insert()->IsReadingFile() ? 1 : 0;
            return true;
        });
        Arrive({{QString::fromLatin1(row.key), QVariant::fromValue(chosen)}});
        EXPECT_LT(watch.Stop(), workMs / 2) << "the work took " << workMs << " ms";
        EXPECT_GE(busyTicks, 5) << "the window served its timer under the busy indicator";
        EXPECT_FALSE(vm->Insert()->IsReadingFile());
        EXPECT_EQ(Undos(), undos + 1);
        EXPECT_TRUE(ArrivalCompleted());
        raised.clear();
        const auto selected = Doc().SelectedObjects().toVector();
        ASSERT_EQ(selected.size(), 1u);
        EXPECT_NE(dynamic_cast<const document::ICraftingDocumentPathElement*>(selected.front()), nullptr);
    }
}

// ---- the add-border popup's and the image wizard's answers ----

const QByteArray kSquare = "<path crafting-type=\"cut\" fill=\"#000000\" stroke=\"none\" material-color=\"#ffffff\" "
                           "d=\"M0 0 L20 0 L20 20 L0 20 Z\" />";
// A stroked line: pens draw strokes only.
const QByteArray kStroked = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20mm\" height=\"10mm\" "
                            "viewBox=\"0 0 20 10\"><path d=\"M2 2 L18 8\" stroke=\"#000000\" stroke-width=\"1\" "
                            "fill=\"none\"/></svg>";
// Nothing in it that could become a path.
const QByteArray kNoShapes = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20mm\" height=\"10mm\" "
                             "viewBox=\"0 0 20 10\"><text x=\"1\" y=\"8\">Hi</text></svg>";

editor::InsertImageResult SvgResult(shell::ui::SelectedInsertImageEnum choice, const QByteArray& svg = kSvg) {
    editor::InsertImageResult result;
    result.FileName = QStringLiteral("drawing");
    result.Type = InsertImageFileType::SVG;
    result.FileResult = svg;
    result.InsertImage = choice;
    result.BorderSettings.AddBorderMarginInMm = 2;
    return result;
}

TEST_F(InsertDesigns, ABorderFromThePopupIsOneUndoEntryInTheColourItWasGiven) {
    std::istringstream stream(KyxText(100, 100, kSquare).toStdString());
    ASSERT_TRUE(vm->Insert()->InsertKYXFile(stream));
    editor::CraftingBorderSettings settings;
    settings.MaterialColor = QColor::fromRgbF(0.5, 0.25, 1.0);
    settings.AddBorderMarginInMm = 3;
    settings.IsAddborderGroupedToggled = false;
    Arrive({{"BorderSettings", QVariant::fromValue(settings)}});
    EXPECT_EQ(Undos(), 1);
    EXPECT_TRUE(ArrivalCompleted());
    const auto top = Doc().RootElement()->Children();
    ASSERT_EQ(top.size(), 2u);
    // Behind the square, in the colour as "#FF7F3FFF": each channel truncated.
    const auto* border = dynamic_cast<const document::ICraftingDocumentPathElement*>(top[0].get());
    ASSERT_NE(border, nullptr);
    EXPECT_EQ(border->MaterialColor(), (document::CraftingDocumentRGB{0x7f, 0x3f, 0xff}));
    const auto bounds = document::CraftingExtensions::CalculateTotalTransformedBounds(
        std::vector<document::ICraftingDocumentElement*>{top[0].get()});
    ASSERT_TRUE(bounds);
    EXPECT_NEAR(bounds->width(), 26, 1);
    vm->OnUndo();
    EXPECT_EQ(Doc().RootElement()->Children().size(), 1u);

    // Nothing selected: no border and no empty undo entry.
    vm->OnSelectNone();
    Arrive({{"BorderSettings", QVariant::fromValue(settings)}});
    EXPECT_EQ(Doc().RootElement()->Children().size(), 1u);
    EXPECT_EQ(Undos(), 0);
}

TEST_F(InsertDesigns, EachWizardChoiceEntersAsOneUndoEntry) {
    using C = shell::ui::SelectedInsertImageEnum;
    std::istringstream stream(KyxText(100, 100, kSquare).toStdString());
    ASSERT_TRUE(vm->Insert()->InsertKYXFile(stream));
    const struct {
        C choice;
        QByteArray svg;
        size_t topLevelAdded;
        const char* selected;  // the front-most selected leaf
    } rows[] = {
        {C::Print, kSvg, 1, "printed image"},
        {C::BackgroudnGuide, kSvg, 1, "guide image"},
        {C::PrintAndCut, kSvg, 2, "printed image"},
        {C::CutToPaths, kSvg, 1, "cut path"},
        {C::PenToPaths, kStroked, 1, "pen path"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.selected);
        const size_t before = Doc().RootElement()->Children().size();
        const int undos = Undos();
        Arrive({{"InsertImageResult", QVariant::fromValue(SvgResult(row.choice, row.svg))}});
        EXPECT_TRUE(ArrivalCompleted());
        raised.clear();
        EXPECT_EQ(Undos(), undos + 1);
        EXPECT_EQ(Doc().RootElement()->Children().size(), before + row.topLevelAdded);
        const auto selected = Doc().SelectedObjects().toVector();
        ASSERT_FALSE(selected.empty());
        QString kind;
        if (const auto* image = dynamic_cast<const document::ICraftingDocumentImageElement*>(selected.back()))
            kind = image->ContainedUsage() == document::CraftingUsage::guide ? "guide image" : "printed image";
        else if (const auto* path = dynamic_cast<const document::ICraftingDocumentPathElement*>(selected.back()))
            kind = path->PathType() == document::CraftingPathType::pen ? "pen path" : "cut path";
        EXPECT_EQ(kind, row.selected);
        vm->OnUndo();
        EXPECT_EQ(Doc().RootElement()->Children().size(), before) << "one undo takes the whole choice back";
        vm->OnRedo();
    }
}

// The wizard's picture is encoded and decoded anew as it enters: for a big
// one that runs on a worker while the page shows it is busy and the window
// serves its events, and the picture lands as one undo entry.
TEST_F(InsertDesigns, ABigPictureFromTheWizardIsMadeReadyOnAWorker) {
    constexpr int kRows = 500'000;
    const QByteArray file = testing_support::TallGreyPng(kRows);
    const QByteArrayView view(file);
    const gfx::DecodeResult decoded =
        gfx::Codec::decode(std::span(reinterpret_cast<const std::uint8_t*>(view.data()), std::size_t(view.size())));
    ASSERT_TRUE(decoded.ok());
    const struct {
        const char* name;
        gfx::Image image; // the wizard's working picture, or none
    } rows[] = {{"the working picture", decoded.image}, {"the file alone", {}}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        editor::InsertImageResult result;
        result.FileName = QStringLiteral("tall");
        result.Type = InsertImageFileType::JPG;
        result.FileResult = file;
        result.Image = row.image;
        result.InsertImage = shell::ui::SelectedInsertImageEnum::BackgroudnGuide;
        const int undos = Undos();
        int busyTicks = 0;
        QTimer ticker;
        ticker.setInterval(10);
        QObject::connect(&ticker, &QTimer::timeout, [&] { busyTicks += vm->Insert()->IsReadingFile() ? 1 : 0; });
        ticker.start();
        ASSERT_TRUE(Finish(Start(vm->OnNavigatedToAsync({{"InsertImageResult", QVariant::fromValue(result)}}))));
        ticker.stop();
        EXPECT_GE(busyTicks, 5) << "the window served its timer while the picture was made ready";
        EXPECT_FALSE(vm->Insert()->IsReadingFile());
        EXPECT_EQ(Undos(), undos + 1);
        const auto selected = Doc().SelectedObjects().toVector();
        ASSERT_EQ(selected.size(), 1u);
        const auto* image = dynamic_cast<const document::ICraftingDocumentImageElement*>(selected.front());
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->ContainedUsage(), document::CraftingUsage::guide);
        EXPECT_EQ(selected.front()->Name(), "tall");
    }
}

TEST_F(InsertDesigns, AFailedConversionRestoresTheDocumentAndRenamesOnlyANewProject) {
    using C = shell::ui::SelectedInsertImageEnum;
    vm->SetProjectName(QStringLiteral("Garden"));
    std::istringstream stream(KyxText(100, 100, kSquare).toStdString());
    ASSERT_TRUE(vm->Insert()->InsertKYXFile(stream));
    const std::string before = document::ICraftingDocumentExtensions::SaveKYX(Doc(), false);

    const auto done = Start(vm->OnNavigatedToAsync({{"InsertImageResult", QVariant::fromValue(SvgResult(C::PenToPaths, kNoShapes))}}));
    EXPECT_EQ(AnswerAlert("insert-pen-paths-failed"),
              QStringList({"Convert to Pen Paths", "Unable to convert - no compatible paths found", "OK"}));
    ASSERT_TRUE(Finish(done));
    EXPECT_EQ(document::ICraftingDocumentExtensions::SaveKYX(Doc(), false), before);
    EXPECT_EQ(Undos(), 0);
    EXPECT_EQ(vm->ProjectName(), "Garden") << "an existing project keeps its name";
    EXPECT_FALSE(ArrivalCompleted());

    // Started from home: a new document, and a new project's name goes back to Untitled.
    const auto fromHome = Start(vm->OnNavigatedToAsync({{"InsertingImageFromHomePage", true},
                                                        {"InsertImageResult", QVariant::fromValue(SvgResult(C::PenToPaths, kNoShapes))}}));
    EXPECT_FALSE(AnswerAlert("insert-pen-paths-failed-home").isEmpty());
    ASSERT_TRUE(Finish(fromHome));
    EXPECT_TRUE(Doc().RootElement()->Children().empty());
    EXPECT_EQ(vm->ProjectName(), "Untitled");

    // A picture the wizard could not hand on whole is refused like a file.
    const auto broken = Start(vm->OnNavigatedToAsync({{"InsertImageResult", QVariant::fromValue(SvgResult(C::Print, "<html/>"))}}));
    EXPECT_EQ(AnswerAlert("insert-wizard-unreadable").value(0), "Error Inserting File");
    ASSERT_TRUE(Finish(broken));
    EXPECT_TRUE(Doc().RootElement()->Children().empty());
}

TEST_F(InsertDesigns, RemovingTheBackgroundReplacesTheSelectedBitmap) {
    const QByteArray png = PngBytes();
    editor::InsertImageResult print;
    print.FileName = QStringLiteral("photo");
    print.Type = InsertImageFileType::JPG;
    print.FileResult = png;
    print.InsertImage = shell::ui::SelectedInsertImageEnum::Print;
    Arrive({{"InsertImageResult", QVariant::fromValue(print)}});
    ASSERT_EQ(Undos(), 1);
    const std::string withBackground = document::ICraftingDocumentExtensions::SaveKYX(Doc(), false);

    const QByteArray bytes = PngBytes(Qt::transparent);
    editor::InsertImageResult edit;
    edit.Type = InsertImageFileType::RASTERIMAGE;
    edit.InsertImage = shell::ui::SelectedInsertImageEnum::RemoveBackground;
    edit.Image = gfx::Codec::decode(std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()), bytes.size())).image;
    ASSERT_FALSE(edit.Image.isNull());
    Arrive({{"InsertImageResult", QVariant::fromValue(edit)}});
    EXPECT_EQ(Undos(), 2);
    EXPECT_EQ(Doc().RootElement()->Children().size(), 1u);
    EXPECT_NE(document::ICraftingDocumentExtensions::SaveKYX(Doc(), false), withBackground);
}

// ---- openers ----

TEST_F(InsertDesigns, TheBorderPopupOpensForASelectionAndOnceForADoubleTap) {
    Wait(vm->OnAddBorders());
    EXPECT_EQ(Built("CraftingAddBorderPopup"), 0) << "the menu entry needs a selection";

    vm->OnAddBorderClicked();  // the panel's button does not look at the selection
    clickMs += 500;
    vm->OnAddBorderClicked();
    harness.Settle();
    EXPECT_EQ(Built("CraftingAddBorderPopup"), 1);
    clickMs += 1000;
    vm->NavigateAddBorderCommand()->execute({});
    harness.Settle();
    EXPECT_EQ(Built("CraftingAddBorderPopup"), 2);

    std::istringstream stream(KyxText(100, 100, CutPath("M0 0 L10 10 L0 10 Z", "#000000")).toStdString());
    ASSERT_TRUE(vm->Insert()->InsertKYXFile(stream));
    Wait(vm->OnAddBorders());
    EXPECT_EQ(Built("CraftingAddBorderPopup"), 3);
}

TEST_F(InsertDesigns, ShapesThenSamplesAndTheVaultAndLibraryHandOffs) {
    Wait(vm->OnInsertShape());
    EXPECT_TRUE(vm->Insert()->IsInsertShapeClicked());
    EXPECT_TRUE(Received("DesignsAndShapesPopUp").GetValue<bool>("InsertShapeClicked"));
    Wait(vm->OnInsertSampleDesign());
    EXPECT_FALSE(vm->Insert()->IsInsertShapeClicked());
    EXPECT_EQ(Received("DesignsAndShapesPopUp").Value("InsertShapeClicked"), QVariant(false));
    EXPECT_EQ(raised.count("IsInsertShapeClicked"), 2);

    for (const char* page : {"CraftingMachineVaultPage", "CraftingMachineLibraryPage"}) {
        SCOPED_TRACE(page);
        editor::CraftingInsert::IsFromCanvasPage = false;
        editor::CraftingInsert::CraftingDocuments.reset();
        Wait(page == QStringLiteral("CraftingMachineVaultPage") ? vm->OnInsertFromVaultAsync()
                                                                : vm->OnInsertFromLibraryAsync());
        EXPECT_EQ(harness.Navigation().CurrentPageName(), page);
        EXPECT_TRUE(cloud::EditorInsertMode::IsFromCanvasPage);
        EXPECT_EQ(cloud::EditorInsertMode::CraftingDocuments.get(), vm->CraftingDocument());
    }
    cloud::EditorInsertMode::Clear();
}

// A design holding a picture too slow to draw comes in with a grey box in its
// place, and every road it comes in by says which picture and why, as opening it does.
TEST_F(InsertDesigns, AKyxHoldingASlowPictureSaysSoOnEveryInsertRoad) {
    const QByteArray svg = testing_support::SlowGradientSvg();
    const QByteArray design =
        KyxText(200, 100,
                CutPath("M10 10 L30 10 L30 20 Z", "#c81e1e") +
                    R"(<image name="Sunset" width="100" height="50" xlink:href="data:image/svg+xml;base64,)" +
                    QByteArray::fromStdString(document::Base64::Encode(
                        {reinterpret_cast<const std::uint8_t*>(svg.constData()), std::size_t(svg.size())})) +
                    R"("/>)");
    ASSERT_TRUE(Write(InFiles("sunset.kyx"), design));
    ASSERT_TRUE(Write(InSamples("sunset.kyx"), design));
    WriteSamples(R"([{"sample_filename": "sunset.kyx", "type": 0, "name": "Sunset"}])");
    cloud::OpenFileService opener(harness.Registry().resolve<shell::INavigationService>(),
                                  harness.Registry().resolve<shell::IPageDialogService>(), colours,
                                  harness.Registry().resolve<shell::II18n>());
    const struct {
        const char* road;
        std::function<QCoro::Task<>()> insert;
    } roads[] = {
        {"Insert From Device", [&] {
             picker->answer = InFiles("sunset.kyx");
             return vm->OnInsertFromDeviceAsync();
         }},
        {"a sample design",
         [&] { return vm->OnNavigatedToAsync({{"DesignsResultKey", QVariant::fromValue(Chosen("Sunset"))}}); }},
        {"a vault or library card", [&]() -> QCoro::Task<> {
             cloud::EditorInsertMode::IsFromCanvasPage = true;
             cloud::EditorInsertMode::CraftingDocuments = vm->SharedCraftingDocument();
             std::istringstream stream(design.toStdString(), std::ios::binary);
             cloud::KyxReading::ReadKyx read = cloud::KyxReading::Read(stream);
             co_await opener.OpenReadKYX(cloud::OpenFileService::CanvasPage, read.document, "Sunset", {});
             // The file page hands the editor back what it inserted.
             co_await vm->OnNavigatedToAsync(Received("CraftingMachineCanvasPage"));
         }},
        {"a pushed design",
         [&] {
             return vm->InsertKYXFileFromStream(std::make_shared<std::istringstream>(design.toStdString()),
                                                "sunset.kyx", cloud::LarkspurDataType::kyx);
         }},
    };
    for (const auto& row : roads) {
        SCOPED_TRACE(row.road);
        const int undos = Undos();
        const std::shared_ptr<bool> done = Start(row.insert());
        EXPECT_EQ(AnswerAlert(QStringLiteral("insert-slow-picture-notice")).join(" | ").toStdString(),
                  ("Warning | The picture \"Sunset\" is shown as a grey box. " + testing_support::kSlowGradientWhy +
                   " It is kept as it came and saved with the design. | OK")
                      .toStdString());
        ASSERT_TRUE(Finish(done));
        EXPECT_EQ(Undos(), undos + 1) << "the design came in";
        EXPECT_EQ(harness.Find("alertMessage"), nullptr) << "said once";
    }
    cloud::EditorInsertMode::Clear();
}

TEST_F(InsertDesigns, TheMachinePagesAndThePickerChoice) {
    vm->OnCuttingMachineButton();
    clickMs += 300;
    vm->CuttingMachineButtonCommand()->execute({});
    harness.Settle();
    EXPECT_EQ(Built("ManageMachines"), 1);

    cutter::CraftingMachinesItem a, b;
    a.SetMachineName(QStringLiteral("A"));
    a.SetMacAddress(QStringLiteral("AA:00:00:00:00:01"));
    b.SetMachineName(QStringLiteral("B"));
    b.SetMacAddress(QStringLiteral("AA:00:00:00:00:02"));
    const auto first = machines->AddOrMergeMachine(a);
    const auto second = machines->AddOrMergeMachine(b);
    machines->SetDefaultMachine(*first);
    vm->OnSelectedCraftingMachine(QVariant());
    vm->OnSelectedCraftingMachine(QVariant(QStringLiteral("B")));
    EXPECT_TRUE(first->IsDefault());
    vm->OnSelectedCraftingMachine(QVariant::fromValue(second));
    EXPECT_TRUE(second->IsDefault());
    EXPECT_FALSE(first->IsDefault());
}

} // namespace
