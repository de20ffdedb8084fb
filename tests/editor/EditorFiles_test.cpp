// Save and Save As of the editor's view model through the real file service
// and a scripted save picker.
#include "EditorTestSupport.h"
#include "ScriptedSavePicker.h"

#include "shell/platform/AppFileService.h"

#include <QCoro/QCoroTask>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using testing_support::ScriptedSavePicker;

std::string FileText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

TEST(EditorFiles, SaveAsPicksSaveWritesOverThatFileAndAMissingFileIsAskedForAgain) {
    EditorFixture f;
    auto picker = std::make_shared<ScriptedSavePicker>();
    editor::EditorServices services;
    services.preferences = f.preferences;
    services.files = std::make_shared<shell::AppFileService>(picker);
    f.vm = std::make_unique<editor::CraftingMachineCanvasPageViewModel>(std::move(services));
    f.Open(OpenKyx(Path("cut", "M10 10 L30 10 L30 30 Z")));
    const QString target = f.dir.filePath(QStringLiteral("Garden.kyx"));

    // A cancelled picker changes nothing.
    EXPECT_FALSE(QCoro::waitFor(f.vm->Files()->OnFileSave()));
    EXPECT_EQ(picker->asked, 1) << "the first Save asks where";
    EXPECT_FALSE(f.vm->Files()->HasDocumentBeenSaved());
    EXPECT_FALSE(f.vm->Files()->IsSaving());

    picker->answer = target;
    EXPECT_TRUE(QCoro::waitFor(f.vm->Files()->OnFileSave()));
    EXPECT_EQ(FileText(target), SaveKyx(f.Doc()));
    EXPECT_EQ(f.vm->ProjectName(), QStringLiteral("Garden"));
    EXPECT_EQ(f.vm->Files()->CraftingProjectID().size(), 36);
    EXPECT_FALSE(f.vm->Files()->IsSaving());

    f.Doc().SetSelectedAll();
    ASSERT_TRUE(f.vm->EditDocument([](document::ICraftingDocument& doc) {
        return document::CraftingExtensions::TranslateElement(doc.SelectedObjects().toVector().front(), 5, 0);
    }));
    EXPECT_TRUE(QCoro::waitFor(f.vm->Files()->OnFileSave()));
    EXPECT_EQ(picker->asked, 2) << "Save writes over the chosen file without asking";
    EXPECT_EQ(FileText(target), SaveKyx(f.Doc()));

    // A file that went missing is not written over: Save asks where, as Save As does.
    ASSERT_TRUE(QFile::remove(target));
    picker->answer.reset();
    EXPECT_FALSE(QCoro::waitFor(f.vm->Files()->OnFileSave()));
    EXPECT_EQ(picker->asked, 3);
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_FALSE(f.vm->Files()->IsSaving());
    const QString elsewhere = f.dir.filePath(QStringLiteral("Orchard.kyx"));
    picker->answer = elsewhere;
    EXPECT_TRUE(QCoro::waitFor(f.vm->Files()->OnFileSave()));
    EXPECT_EQ(FileText(elsewhere), SaveKyx(f.Doc()));
    EXPECT_EQ(f.vm->ProjectName(), QStringLiteral("Orchard"));
}

} // namespace
