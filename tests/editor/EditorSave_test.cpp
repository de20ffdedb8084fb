// Save As and Save of the editor signed in to the local cloud: the real file
// service with a scripted save picker, the real project store, synchroniser
// and vault client, and the server's request log.
#include "EditorTestSupport.h"
#include "../cloud/SyncTestSupport.h"
#include "ScriptedSavePicker.h"

#include "shell/platform/AppFileService.h"

#include <QDir>

namespace {

using testing_support::ScriptedSavePicker;

const std::string kDesign = Path("cut", "M10 10 L30 10 L30 30 L10 30 Z");

class EditorSave : public SyncTest {
public:
    void SetUp() override {
        SyncTest::SetUp();
        if (IsSkipped())
            return;
        editor::EditorServices services;
        services.preferences = preferences;
        services.i18n = files.i18n;
        services.files = std::make_shared<shell::AppFileService>(picker);
        services.recentFiles = recent;
        services.synchronizer = synchronizer;
        services.vault = vault;
        vm = std::make_unique<editor::CraftingMachineCanvasPageViewModel>(std::move(services));
        shell::NavigationParameters parameters;
        parameters.Add(QStringLiteral("CraftingDocument"), QVariant::fromValue(OpenKyx(kDesign)));
        parameters.Add(QStringLiteral("SetNewProjectName"), QStringLiteral("Kite"));
        vm->Initialize(parameters);
        ASSERT_TRUE(saved.mkpath(QStringLiteral(".")));
    }
    void Edit() {
        vm->CraftingDocument()->SetSelectedAll();
        ASSERT_TRUE(vm->EditDocument([](document::ICraftingDocument& doc) {
            return document::CraftingExtensions::TranslateElement(doc.SelectedObjects().toVector().front(), 4, 0);
        }));
    }
    QString Working(const QString& id, const char* extension) const {
        return QDir(files.root).filePath(id + QLatin1String(extension));
    }
    std::string Kyx() { return SaveKyx(*vm->CraftingDocument()); }
    // The vault's requests in order as "METHOD path".
    QStringList VaultLog() const {
        QStringList log;
        for (const auto& request : server->Requests(cloudtest::Service::Vault))
            log << QString::fromLatin1(request.method) + ' ' + request.target.section('?', 0, 0);
        return log;
    }

    std::shared_ptr<ScriptedSavePicker> picker = std::make_shared<ScriptedSavePicker>();
    QDir saved{folder.filePath(QStringLiteral("Designs"))};
    std::unique_ptr<editor::CraftingMachineCanvasPageViewModel> vm;
};

TEST_F(EditorSave, SaveAsKeysUploadsAndNamesThenSaveWritesTheSameFileAndGivesItsCopyTheNewContent) {
    Edit();
    vm->Files()->FlushAutoSave();
    const QString firstId = vm->Files()->CraftingProjectID();
    ASSERT_TRUE(Exists(Working(firstId, ".kyx"))) << "the edit was autosaved";

    picker->answer = saved.filePath(QStringLiteral("Garden.kyx"));
    EXPECT_TRUE(Wait(vm->Files()->OnFileSaveAs()));
    const QString savedId = vm->Files()->CraftingProjectID();
    EXPECT_EQ(savedId.size(), 36);
    EXPECT_EQ(savedId, savedId.toLower());
    EXPECT_NE(savedId, firstId);
    EXPECT_EQ(vm->ProjectName(), QStringLiteral("Garden"));
    EXPECT_EQ(vm->Files()->FolderPath(), saved.absolutePath());
    EXPECT_TRUE(vm->Files()->HasDocumentBeenSaved());
    EXPECT_FALSE(vm->Files()->IsSaving());
    EXPECT_EQ(ReadFile(picker->answer.value()).toStdString(), Kyx());
    EXPECT_FALSE(Exists(Working(firstId, ".kyx"))) << "the old working pair went";
    EXPECT_FALSE(Exists(Working(savedId, ".kyx"))) << "the pair moved to the recent projects";
    const QString firstUpload = vm->Files()->FileUploadId();
    ASSERT_FALSE(firstUpload.isEmpty());
    EXPECT_EQ(Sidecar(savedId).FileUploadId, firstUpload) << "the synchroniser's record";
    EXPECT_EQ(Sidecar(savedId).Name, QStringLiteral("Garden"));
    ASSERT_TRUE(VaultFile(firstUpload));
    server->ClearLog();

    Edit();
    EXPECT_TRUE(Wait(vm->Files()->OnFileSave()));
    EXPECT_EQ(picker->asked, 1) << "Save writes over the chosen file without asking";
    EXPECT_EQ(ReadFile(picker->answer.value()).toStdString(), Kyx());
    EXPECT_NE(vm->Files()->CraftingProjectID(), savedId) << "every save is a new entry";
    EXPECT_FALSE(Exists(files.Recent(savedId + ".json"))) << "the replaced entry went";
    EXPECT_EQ(vm->Files()->FileID(), firstUpload);
    EXPECT_EQ(vm->Files()->FileUploadId(), firstUpload) << "the file keeps its one vault copy";
    // The copy takes the new content in one update: the old content stays
    // until the new one is stored, and no second copy is made.
    const QStringList log = VaultLog();
    EXPECT_TRUE(log.contains(QStringLiteral("PUT /api/v1/files/") + firstUpload)) << log.join(", ").toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("POST /api/v1/files"))) << log.join(", ").toStdString();
    for (const QString& request : log)
        EXPECT_FALSE(request.startsWith(QStringLiteral("DELETE"))) << request.toStdString();
    ASSERT_TRUE(VaultFile(firstUpload));
    EXPECT_FALSE(VaultFile(firstUpload)->inTrash);
    EXPECT_EQ(VaultFile(firstUpload)->content.toStdString(), Kyx());
    EXPECT_EQ(server->Vault().Files(kEmail).size(), 1u);
}

TEST_F(EditorSave, WithTheVaultDownTheSaveIsDoneTheProjectWaitsAndNoCopyIsDeleted) {
    Fault(cloudtest::Service::Vault, {}, [](cloudtest::FaultScript& script) { script.status = 503; },
          cloudtest::FaultScript::Always);
    Edit();
    picker->answer = saved.filePath(QStringLiteral("Garden.kyx"));
    EXPECT_TRUE(Wait(vm->Files()->OnFileSaveAs()));
    const QString id = vm->Files()->CraftingProjectID();
    EXPECT_TRUE(vm->Files()->FileUploadId().isEmpty());
    EXPECT_TRUE(vm->Files()->HasDocumentBeenSaved());
    EXPECT_TRUE(Exists(files.Recent(id + ".kyx")));
    EXPECT_TRUE(Exists(files.Recent(id + ".json")));

    Edit();
    EXPECT_TRUE(Wait(vm->Files()->OnFileSave()));
    EXPECT_TRUE(vm->Files()->FileUploadId().isEmpty());
    for (const QString& request : VaultLog())
        EXPECT_FALSE(request.startsWith(QStringLiteral("DELETE"))) << request.toStdString();
    EXPECT_TRUE(Exists(files.Recent(vm->Files()->CraftingProjectID() + ".kyx")))
        << "waiting for a later synchronisation";
}

TEST_F(EditorSave, ACancelledPickerChangesNothingAndASecondClickWhileSavingIsIgnored) {
    Edit();
    vm->Files()->FlushAutoSave();
    const QString id = vm->Files()->CraftingProjectID();
    EXPECT_FALSE(Wait(vm->Files()->OnFileSaveAs()));
    EXPECT_EQ(vm->Files()->CraftingProjectID(), id);
    EXPECT_EQ(vm->ProjectName(), QStringLiteral("Kite"));
    EXPECT_FALSE(vm->Files()->HasDocumentBeenSaved());
    EXPECT_FALSE(vm->Files()->IsSaving());
    EXPECT_TRUE(Exists(Working(id, ".kyx")));
    EXPECT_TRUE(VaultLog().isEmpty());

    // The first save waits on its upload while the second click comes.
    picker->answer = saved.filePath(QStringLiteral("Garden.kyx"));
    Fault(cloudtest::Service::Vault, QStringLiteral("/api/v1/files"),
          [](cloudtest::FaultScript& script) { script.hold = true; });
    vm->Files()->SaveClickCommand();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !Sent(cloudtest::Service::Vault, QStringLiteral("/api/v1/files")).empty(); }, 10000));
    EXPECT_TRUE(vm->Files()->IsSaving());
    vm->Files()->SaveClickCommand();
    vm->Files()->SaveAsClickCommand();
    server->ReleaseHeld(cloudtest::Service::Vault);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !vm->Files()->IsSaving(); }, 10000));
    EXPECT_EQ(picker->asked, 2) << "the cancelled one and the first click";
    EXPECT_EQ(Sent(cloudtest::Service::Vault, QStringLiteral("/api/v1/files")).size(), 1u);
}

} // namespace
