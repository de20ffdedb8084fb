// The editor's plot output: cutter settings kept in the preferences, the plot
// parameters, the export file per dialect and the dialect switch.
#include "EditorTestSupport.h"

#include "WaitTask.h"
#include "cutter/plot/CraftingParameters.h"
#include "cutter/plot/PltGenerator.h"
#include "shell/platform/AppFileService.h"
#include "shell/platform/ISaveFilePicker.h"

#include <QFile>
#include <QSignalSpy>
#include <gtest/gtest.h>

using cutter::EPltMode;
using testing_support::Wait;

namespace {

struct RecordingSavePicker final : shell::ISaveFilePicker {
    std::optional<QString> answer;
    QStringList asked;
    std::optional<QString> PickSaveFile(const QString& name, const QString& choice, const QStringList& types) override {
        asked << name + "|" + choice + "|" + types.join(',');
        return answer;
    }
};

QByteArray PlotFileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The view model with a cache folder and a save picker of its own.
struct PlotFixture : EditorFixture {
    QTemporaryDir cache;
    std::shared_ptr<RecordingSavePicker> picker = std::make_shared<RecordingSavePicker>();

    PlotFixture() {
        editor::EditorServices services;
        services.preferences = preferences;
        services.cacheFolder = cache.path();
        services.files = std::make_shared<shell::AppFileService>(picker);
        vm = std::make_unique<editor::CraftingMachineCanvasPageViewModel>(std::move(services));
    }
    void SetMode(EPltMode mode) {
        while (vm->Output()->PltModeValue() != mode)
            vm->Output()->TogglePltMode();
    }
    // What the generator makes of the open document with the view model's settings.
    std::string Reference(EPltMode mode, int heightHint) {
        const editor::CraftingOutputPanel& output = *vm->Output();
        return cutter::PltGenerator::CreatePlt(Doc(), cutter::CraftingParameters(),
                                               output.MakeKestrelParameters(output.Head(), output.HeadToolType()), mode,
                                               heightHint);
    }
};

const std::string kTwoPaths = Path("cut", "M 10 0 L 60 0 L 60 40 Z") + Path("pen", "M 5 290 L 100 250");

} // namespace

TEST(PlotOutput, CutterSettingsAreReadOnceAndWrittenOnEveryAssignment) {
    {
        PlotFixture f;
        EXPECT_EQ(f.vm->Output()->KestrelFS(), 1000);
        EXPECT_EQ(f.vm->Output()->KestrelVS(), 500);
        EXPECT_EQ(f.vm->Output()->KestrelOffsetInMm(), 0.2f);
        EXPECT_FALSE(f.preferences->ContainsKey("_KestrelFS")) << "reading writes nothing";

        // Read once per view model: later changes of the preferences are not seen.
        f.preferences->Set("_KestrelFS", 700);
        EXPECT_EQ(f.vm->Output()->KestrelFS(), 1000);

        // The same value raises nothing and is still written; a new one raises once.
        QSignalSpy fs(f.vm->Output(), &editor::CraftingOutputPanel::KestrelFSChanged);
        QSignalSpy offset(f.vm->Output(), &editor::CraftingOutputPanel::KestrelOffsetInMmChanged);
        f.vm->Output()->SetKestrelFS(1000);
        EXPECT_EQ(fs.count(), 0);
        EXPECT_EQ(f.preferences->Get("_KestrelFS", 0), 1000);
        f.vm->Output()->SetKestrelFS(1200);
        f.vm->Output()->SetKestrelVS(320);
        f.vm->Output()->SetKestrelOffsetInMm(0.35f);
        EXPECT_EQ(fs.count(), 1);
        EXPECT_EQ(offset.count(), 1);
        EXPECT_EQ(f.preferences->Get("_KestrelFS", 0), 1200);
        EXPECT_EQ(f.preferences->Get("_KestrelVS", 0), 320);
        EXPECT_EQ(static_cast<float>(f.preferences->Get("_KestrelOffsetInMm", 0.0)), 0.35f);
    }
    {
        // Stored values come back in a new view model, exactly.
        EditorFixture f;
        f.preferences->Set("_KestrelFS", 1200);
        f.preferences->Set("_KestrelVS", 320);
        f.preferences->Set("_KestrelOffsetInMm", double(0.35f));
        EXPECT_EQ(f.vm->Output()->KestrelFS(), 1200);
        EXPECT_EQ(f.vm->Output()->KestrelVS(), 320);
        EXPECT_EQ(f.vm->Output()->KestrelOffsetInMm(), 0.35f);
    }
    {
        // An assignment before the first read is not overwritten by that read.
        EditorFixture f;
        f.preferences->Set("_KestrelVS", 640);
        f.vm->Output()->SetKestrelFS(900);
        EXPECT_EQ(f.vm->Output()->KestrelFS(), 900);
        EXPECT_EQ(f.vm->Output()->KestrelVS(), 640);
    }
}

TEST(PlotOutput, KestrelParametersTakeTheSettingsAndTheHead) {
    EditorFixture f;
    f.preferences->Set("_KestrelFS", 1500);
    f.preferences->Set("_KestrelVS", 250);
    f.preferences->Set("_KestrelOffsetInMm", 0.45);
    const cutter::PltParameters p = f.vm->Output()->MakeKestrelParameters(2, 7);
    EXPECT_EQ(p.Force(), cutter::PltParameters::MaxForce) << "stored as given, read back capped";
    EXPECT_EQ(p.Velocity, 250);
    EXPECT_EQ(p.Head, 2);
    EXPECT_EQ(p.HeadToolType, 7);
    EXPECT_EQ(p.BladeTipOffsetInMM, 0.45f);
    EXPECT_FALSE(p.PrintAndCutMarkerRectF.has_value());
    EXPECT_EQ(p.PrintCutPathOffsetInMM, gfx::Point(0, 0));
    EXPECT_EQ(p.MaterialSizeWidthInMm, 0.f);
    EXPECT_FALSE(p.IsMatMarginAdjustmentRequired);

    // The head numbers start at 0 and announce their changes.
    EXPECT_EQ(f.vm->Output()->Head(), 0);
    EXPECT_EQ(f.vm->Output()->HeadToolType(), 0);
    QSignalSpy head(f.vm->Output(), &editor::CraftingOutputPanel::HeadChanged);
    f.vm->Output()->SetHead(1);
    f.vm->Output()->SetHead(1);
    EXPECT_EQ(head.count(), 1);
}

TEST(PlotOutput, DialectCyclesThroughItsThreeTexts) {
    EditorFixture f;
    QSignalSpy raised(f.vm->Output(), &editor::CraftingOutputPanel::PltModeChanged);
    EXPECT_EQ(f.vm->Output()->PltMode(), "PLT: Kestrel");
    const char* expected[] = {"PLT: hpgl", "PLT: hpgl-mm", "PLT: Kestrel"};
    for (int i = 0; i < 3; ++i) {
        f.vm->Output()->TogglePltMode();
        EXPECT_EQ(f.vm->Output()->PltMode(), expected[i]);
        EXPECT_EQ(raised.count(), i + 1);
    }
    EXPECT_EQ(f.vm->Output()->PltModeValue(), EPltMode::kestrel);
}

TEST(PlotOutput, ExportWritesOneFilePerDialectInTheCacheFolderAndOffersIt) {
    PlotFixture f;
    f.Open(OpenKyx(kTwoPaths, 300, 300));
    f.vm->Output()->SetHead(1);
    const struct {
        EPltMode mode;
        const char* name;
    } cases[] = {{EPltMode::kestrel, "export.txt"}, {EPltMode::hpgl, "export.hpgl"}, {EPltMode::hpglMm, "export.hpgl"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        f.SetMode(c.mode);
        const QString offered = f.cache.filePath(QStringLiteral("offered-") + c.name);
        f.picker->answer = offered;
        f.picker->asked.clear();
        Wait(f.vm->Output()->OnExportPlt());

        const QString path = f.cache.filePath(c.name);
        EXPECT_EQ(f.vm->Output()->PltExportPath(), path);
        const QByteArray written = PlotFileBytes(path);
        EXPECT_EQ(written.toStdString(), f.Reference(c.mode, 12000));
        EXPECT_FALSE(written.startsWith("\xEF\xBB\xBF")) << "no byte-order mark";
        EXPECT_FALSE(written.isEmpty());
        // Offered through the save picker under the same name, then copied there.
        EXPECT_EQ(f.picker->asked, QStringList(QString(c.name) + "|PLT|." + QFileInfo(c.name).suffix()));
        EXPECT_EQ(PlotFileBytes(offered), written);
    }

    // A second export replaces the file, also when the new text is shorter.
    f.SetMode(EPltMode::kestrel);
    f.Open(OpenKyx(Path("cut", "M 1 1 L 2 2"), 300, 300));
    f.picker->answer.reset();
    Wait(f.vm->Output()->OnExportPlt());
    EXPECT_EQ(PlotFileBytes(f.cache.filePath("export.txt")).toStdString(), f.Reference(EPltMode::kestrel, 12000));
}

TEST(PlotOutput, ExportTruncatesTheHeightHint) {
    // 300.01 mm is 12000.4 plot units: the export takes 12000 (the preview rounds up).
    PlotFixture f;
    f.Open(OpenKyx(Path("cut", "M 10 10 L 60 10 L 60 40 Z"), 300, 300));
    f.vm->SetSvgCanvasHeight(300.01f);
    f.SetMode(EPltMode::hpgl);
    Wait(f.vm->Output()->OnExportPlt());
    const std::string written = PlotFileBytes(f.cache.filePath("export.hpgl")).toStdString();
    EXPECT_EQ(written, f.Reference(EPltMode::hpgl, 12000));
    EXPECT_NE(written, f.Reference(EPltMode::hpgl, 12001)) << "the hint changes the hpgl text";
}

TEST(PlotOutput, AnExportThatCannotBeWrittenFailsAndKeepsNothingHalfWritten) {
    PlotFixture f;
    f.Open(OpenKyx(kTwoPaths));
    // The cache folder is a file: nothing can be written below it.
    QFile blocker(f.cache.filePath("blocked"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    editor::EditorServices services;
    services.preferences = f.preferences;
    services.cacheFolder = blocker.fileName();
    services.files = std::make_shared<shell::AppFileService>(f.picker);
    editor::CraftingMachineCanvasPageViewModel vm(services);
    EXPECT_THROW(Wait(vm.Output()->OnExportPlt()), std::runtime_error);
    EXPECT_TRUE(f.picker->asked.isEmpty()) << "nothing is offered";
}
