// The editor's autosave through the real project store in a temporary folder:
// what is written, when, and in which order.
#include "FilmStripTestSupport.h"

#include "cloud/store/ProjectInformation.h"
#include "cloud/store/RecentFilesService.h"
#include "core/SystemClock.h"
#include "editor/viewmodel/AutoSaveQueue.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <gtest/gtest.h>

#include <mutex>

namespace {

QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct AutosaveFixture {
    EditorFixture f;
    QString root = f.dir.filePath(QStringLiteral("store"));
    std::shared_ptr<cloud::RecentFilesService> store = MakeStore();

    AutosaveFixture() { f.vm = Make(); }

    std::shared_ptr<cloud::RecentFilesService> MakeStore() {
        cloud::RecentFilesContext context;
        context.rootFolder = root;
        context.clock = std::make_shared<core::SystemClock>();
        return std::make_shared<cloud::RecentFilesService>(nullptr, nullptr, nullptr, context);
    }
    std::unique_ptr<editor::CraftingMachineCanvasPageViewModel> Make() {
        editor::EditorServices services;
        services.preferences = f.preferences;
        services.messages = f.messages;
        services.events = f.events;
        services.recentFiles = store;
        return std::make_unique<editor::CraftingMachineCanvasPageViewModel>(std::move(services));
    }
    // Opens a design as a new project (a project id is made) or without one.
    void Open(const std::string& elements, bool asNewProject = true) {
        shell::NavigationParameters parameters;
        parameters.Add(QStringLiteral("CraftingDocument"), QVariant::fromValue(OpenKyx(elements)));
        if (asNewProject)
            parameters.Add(QStringLiteral("SetNewProjectName"), QStringLiteral("Kite"));
        f.vm->Initialize(parameters);
    }
    QString Id() { return f.vm->Files()->CraftingProjectID(); }
    QString Document() { return QDir(root).filePath(Id() + ".kyx"); }
    QString Sidecar() { return QDir(root).filePath(Id() + ".json"); }
    bool PairExists() { return QFile::exists(Document()) && QFile::exists(Sidecar()); }
    void Move(float dx) {
        f.Doc().SetSelectedAll();
        ASSERT_TRUE(f.vm->EditDocument([dx](document::ICraftingDocument& doc) {
            bool moved = false;
            for (auto* element : doc.SelectedObjects().toVector())
                moved = document::CraftingExtensions::TranslateElement(element, dx, 0) || moved;
            return moved;
        }));
    }
    // Longer than the debounce, with the worker's write waited for.
    void Settle() {
        QTest::qWait(editor::CraftingProjectFiles::AutoSaveDebounceMs + 150);
        f.vm->Files()->AutoSaves().Wait();
    }
};

const std::string kSquare = Path("cut", "M10 10 L30 10 L30 30 L10 30 Z");

TEST(EditorAutosave, NothingIsWrittenWithoutAProjectIdOrForAnUntouchedDesign) {
    AutosaveFixture a;
    a.Open(kSquare, false);
    ASSERT_TRUE(a.Id().isEmpty());
    a.Move(5);
    a.Settle();
    EXPECT_FALSE(QDir(a.root).exists() && !QDir(a.root).entryList(QDir::Files).isEmpty())
        << "no id names the files";
    EXPECT_EQ(a.f.vm->Files()->AutoSaves().Completed(), 0);

    AutosaveFixture untouched;
    untouched.Open(kSquare);
    ASSERT_EQ(untouched.Id().size(), 36);
    untouched.Settle();
    EXPECT_FALSE(untouched.PairExists()) << "opening is no edit";
}

TEST(EditorAutosave, OneWriteHalfASecondAfterTheLastOfABurstWithTheSidecarFilled) {
    AutosaveFixture a;
    a.Open(kSquare + Path("print", "M40 40 L60 40 L60 60 Z"));
    QElapsedTimer sinceLast;
    for (int edit = 0; edit < 3; ++edit) {
        a.Move(2);
        sinceLast.start();
        QTest::qWait(100);
        EXPECT_FALSE(QFile::exists(a.Document())) << "edit " << edit << ": still within the burst";
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return a.PairExists(); }, 5000));
    a.f.vm->Files()->AutoSaves().Wait();
    EXPECT_GE(sinceLast.elapsed(), editor::CraftingProjectFiles::AutoSaveDebounceMs);
    EXPECT_EQ(a.f.vm->Files()->AutoSaves().Completed(), 1) << "one write for the burst";

    EXPECT_EQ(ReadBytes(a.Document()).toStdString(), SaveKyx(a.f.Doc())) << "the design as it is now";
    const QByteArray json = ReadBytes(a.Sidecar());
    const auto info = cloud::ProjectInformation::FromJson(json, QTimeZone::systemTimeZone());
    ASSERT_TRUE(info);
    EXPECT_EQ(info->Name, QStringLiteral("Kite"));
    EXPECT_EQ(info->Type, QStringLiteral("kyx"));
    EXPECT_FALSE(info->IsSavedFile);
    EXPECT_FALSE(info->lastSynchronized);
    EXPECT_FALSE(info->FolderPath) << "no folder chosen yet: null";
    EXPECT_TRUE(info->FileUploadId.value_or(QString()).isEmpty());
    const QJsonObject object = QJsonDocument::fromJson(json).object();
    EXPECT_TRUE(object.value("lastSynchronized").isNull());
    EXPECT_TRUE(object.value("folderPath").isNull());
    const QDateTime written = QDateTime::fromString(object.value("modifiedDate").toString(), Qt::ISODateWithMs);
    ASSERT_TRUE(written.isValid()) << object.value("modifiedDate").toString().toStdString();
    EXPECT_LT(std::abs(written.secsTo(QDateTime::currentDateTime())), 60);
}

TEST(EditorAutosave, AnEmptiedDesignRemovesThePair) {
    AutosaveFixture a;
    a.Open(kSquare);
    a.Move(3);
    a.Settle();
    ASSERT_TRUE(a.PairExists());
    a.f.vm->OnSelectAll();
    a.f.vm->OnDeleteSelected();
    a.Settle();
    EXPECT_FALSE(QFile::exists(a.Document()));
    EXPECT_FALSE(QFile::exists(a.Sidecar()));
}

// Neither leaves an undo entry the debounce could see, yet both change the design.
TEST(EditorAutosave, ASheetSizeAndTheEyeAndLockTogglesOnAFreshDesignAreSaved) {
    struct Case {
        const char* name;
        std::function<void(editor::CraftingMachineCanvasPageViewModel&)> change;
        std::function<bool(const QByteArray&)> saved;
    };
    const Case cases[] = {
        {"sheet size", [](auto& vm) { vm.SetSvgCanvasWidth(200); },
         [](const QByteArray& kyx) { return kyx.contains("width=\"200mm\""); }},
        {"eye",
         [](auto& vm) {
             const auto entries = Entries(vm);
             auto* square = vm.CraftingDocument()->Elements().toVector().front();
             for (const auto& entry : entries) {
                 if (entry->CraftingElement() == square)
                     vm.Filmstrip()->OnHiddenCommand(entry.get());
             }
             ASSERT_TRUE(square->IsHidden());
         },
         [](const QByteArray& kyx) { return kyx.contains("<path"); }},
        // The lock is not part of the file: the write itself is what is looked for.
        {"lock", [](auto& vm) { vm.OnLockCommand(vm.CraftingDocument()->Elements().toVector().front()); },
         [](const QByteArray& kyx) { return kyx.contains("<path"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AutosaveFixture a;
        a.Open(kSquare);
        c.change(*a.f.vm);
        ASSERT_TRUE(QTest::qWaitFor([&] { return a.PairExists(); }, 5000));
        a.f.vm->Files()->AutoSaves().Wait();
        EXPECT_TRUE(c.saved(ReadBytes(a.Document()))) << ReadBytes(a.Document()).left(400).toStdString();
    }
}

TEST(EditorAutosave, QueuedWritesLandInOrderAndANewerOneReplacesAWaitingOne) {
    editor::AutoSaveQueue queue;
    std::mutex mutex;
    std::condition_variable released;
    bool open = false;
    QStringList ran;
    const auto record = [&](QString what) {
        return [&, what] {
            std::lock_guard lock(mutex);
            ran << what;
        };
    };
    // The first job holds the worker while the others queue up behind it.
    queue.Post("a", [&] {
        std::unique_lock lock(mutex);
        released.wait(lock, [&] { return open; });
        ran << "a1";
    });
    QTest::qWait(50);
    queue.Post("a", record("a2"));
    queue.Post("a", record("a3"));
    queue.Post("b", record("b1"));
    queue.Post("a", record("a4"));
    {
        std::lock_guard lock(mutex);
        open = true;
    }
    released.notify_all();
    queue.Wait();
    EXPECT_EQ(ran, (QStringList{"a1", "a3", "b1", "a4"}));
    EXPECT_EQ(queue.Completed(), 4);

    // Through the view model: the last state written wins, also when written at once twice.
    AutosaveFixture a;
    a.Open(kSquare);
    a.Move(1);
    a.f.vm->Files()->StoreLocalKYXFile();
    a.Move(1);
    a.f.vm->Files()->StoreLocalKYXFile();
    a.f.vm->Files()->FlushAutoSave();
    EXPECT_EQ(ReadBytes(a.Document()).toStdString(), SaveKyx(a.f.Doc()));
}

} // namespace
