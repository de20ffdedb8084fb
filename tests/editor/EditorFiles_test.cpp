// Save and Save As of the editor's view model through the real file service
// and a scripted save picker.
#include "EditorTestSupport.h"

#include "shell/platform/AppFileService.h"
#include "shell/platform/ISaveFilePicker.h"

#include <QCoro/QCoroTask>
#include <QFile>

#include <gtest/gtest.h>

namespace {

struct ScriptedSavePicker final : shell::ISaveFilePicker {
    std::optional<QString> answer;
    int asked = 0;
    std::optional<QString> PickSaveFile(const QString&, const QString&, const QStringList&) override {
        ++asked;
        return answer;
    }
};

std::string ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

TEST(EditorFiles, SaveAsPicksSaveWritesOverThatFileAndAMissingFileIsNoSuccess) {
    EditorFixture f;
    auto picker = std::make_shared<ScriptedSavePicker>();
    editor::EditorServices services;
    services.preferences = f.preferences;
    services.files = std::make_shared<shell::AppFileService>(picker);
    f.vm = std::make_unique<editor::CraftingMachineCanvasPageViewModel>(std::move(services));
    f.Open(OpenKyx(Path("cut", "M10 10 L30 10 L30 30 Z")));
    const QString target = f.dir.filePath(QStringLiteral("Garden.kyx"));

    // A cancelled picker changes nothing.
    EXPECT_FALSE(QCoro::waitFor(f.vm->OnFileSave()));
    EXPECT_EQ(picker->asked, 1) << "the first Save asks where";
    EXPECT_FALSE(f.vm->HasDocumentBeenSaved());
    EXPECT_FALSE(f.vm->IsSaving());

    picker->answer = target;
    EXPECT_TRUE(QCoro::waitFor(f.vm->OnFileSave()));
    EXPECT_EQ(ReadFile(target), SaveKyx(f.Doc()));
    EXPECT_EQ(f.vm->ProjectName(), QStringLiteral("Garden"));
    EXPECT_EQ(f.vm->CraftingProjectID().size(), 36);
    EXPECT_FALSE(f.vm->IsSaving());

    f.Doc().SetSelectedAll();
    ASSERT_TRUE(f.vm->EditDocument([](document::ICraftingDocument& doc) {
        return document::CraftingExtensions::TranslateElement(doc.SelectedObjects().toVector().front(), 5, 0);
    }));
    EXPECT_TRUE(QCoro::waitFor(f.vm->OnFileSave()));
    EXPECT_EQ(picker->asked, 2) << "Save writes over the chosen file without asking";
    EXPECT_EQ(ReadFile(target), SaveKyx(f.Doc()));

    ASSERT_TRUE(QFile::remove(target));
    EXPECT_FALSE(QCoro::waitFor(f.vm->OnFileSave())) << "a file that went missing was not written";
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_FALSE(f.vm->IsSaving());
}

} // namespace
