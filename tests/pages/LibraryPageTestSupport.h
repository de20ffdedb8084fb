#pragma once
// The library page over the local cloud's library on 127.9.194 with a
// signed-in account in the real keyring: the application's library row and
// its view model in an offscreen window, a recording editor page (or the
// application's editor), the home page's row as the road in, and the real
// navigation and alerts.
#include "../cloud/AccountTestSupport.h"
#include "AlertAnswers.h"
#include "ProbeViewModel.h"
#include "QuickHarness.h"

#include "app/AppNavigationTable.h"
#include "cloud/config/LibraryApiSetup.h"
#include "cloud/files/EditorInsertMode.h"
#include "cloud/files/LibraryFileService.h"
#include "cloud/library/LibraryAPI.h"
#include "pages/library/CraftingMachineLibraryPageViewModel.h"
#include "shell/colours/CraftingLastUsedColors.h"
#include "shell/navigation/NavigationService.h"

#include <QPointer>
#include <QTest>

namespace {

using pages::CraftingMachineLibraryPageViewModel;
const QString kLibraryPage = QStringLiteral("CraftingMachineLibraryPage");
const QString kLibraryEditor = QStringLiteral("CraftingMachineCanvasPage");
const QString kSearchPath = QStringLiteral("/api/v2/search");

class LibraryPageTest : public AccountTest {
public:
    // The editor the page opens designs in: a recording page or the application's own.
    enum class Editor { Recording, App };

    void SetUp() override {
        serverBlock = QStringLiteral("127.9.194");
        if (!SetUpVaultAndLibrary())
            return;
        library = std::make_shared<cloud::LibraryAPI>(store, std::make_shared<cloud::LibraryApiSetup>(preferences),
                                                      VaultAndLibraryServices());
        files = std::make_shared<cloud::LibraryFileService>(library);
        ASSERT_TRUE(SignIn());
        cloud::EditorInsertMode::Clear();
    }
    void TearDown() override {
        harness.reset();
        cloud::EditorInsertMode::Clear();
        AccountTest::TearDown();
    }

    void MakeHarness(QSize size = {1280, 800}, Editor editor = Editor::Recording) {
        shell::NavigationTable table;
        const shell::NavigationTable app = app::MakeNavigationTable();
        for (const QString& name : {kLibraryPage, QStringLiteral("CraftingMachineHomePage")}) {
            const auto* row = app.findPage(name);
            ASSERT_NE(row, nullptr);
            table.page(name, row->module, row->type, row->makeViewModel);
        }
        const QString probes = QStringLiteral("Stitchwork.TestPages");
        const auto probe = [this](const QString& name, QPointer<testpages::ProbeViewModel>* keep) {
            return [this, name, keep](shell::ServiceRegistry&) {
                auto made = std::make_unique<testpages::ProbeViewModel>(name, log);
                if (keep)
                    *keep = made.get();
                return made;
            };
        };
        table.page(QStringLiteral("Start"), probes, "ProbePage", probe(QStringLiteral("Start"), nullptr));
        table.regionView(QStringLiteral("RecentFilesViewModel"), probes, "ProbePage",
                         probe(QStringLiteral("Recent"), nullptr));
        if (const auto* units = app.findDialog(QStringLiteral("RequestDefaultsModal")))
            table.dialog(units->name, probes, "ProbeDialog", probe(QStringLiteral("Units"), nullptr));
        const auto* editorRow = app.findPage(kLibraryEditor);
        if (editor == Editor::App && editorRow)
            table.page(kLibraryEditor, editorRow->module, editorRow->type, editorRow->makeViewModel);
        else
            table.page(kLibraryEditor, probes, "ProbePage", probe(kLibraryEditor, &editorProbe));
        table.navigationContainer();
        harness = std::make_unique<testing_support::QuickHarness>(
            table,
            [this](shell::ServiceRegistry& r, const QString&) {
                r.addInstance<cloud::ILibraryAPI>(library);
                r.addInstance<cloud::ILibraryFileService>(files);
                r.addInstance<shell::ICraftingLastUsedColors>(colours);
            },
            size);
        harness->Registry().resolve<core::IPreferences>()->Set(QStringLiteral("DefaultDefined"), true);
    }

    // The library page over the start page, its category tree loaded.
    CraftingMachineLibraryPageViewModel* OpenLibrary(bool waitForTree = true) {
        if (!harness)
            MakeHarness();
        EXPECT_TRUE(harness->Navigate(QStringLiteral("/NavigationPage/Start")).Success);
        EXPECT_TRUE(harness->Navigate(kLibraryPage).Success);
        auto* vm = qobject_cast<CraftingMachineLibraryPageViewModel*>(harness->Navigation().TopViewModel());
        EXPECT_NE(vm, nullptr);
        if (vm && waitForTree) {
            EXPECT_TRUE(QTest::qWaitFor([vm] { return vm->LibraryTreeNode() != nullptr; }, 5000));
        }
        harness->Settle();
        return vm;
    }

    // The node whose title is title, anywhere in the tree.
    static controls::AppTreeNode* Node(controls::AppTreeNode* node, const QString& title) {
        if (!node || node->Title() == title)
            return node;
        for (core::tree::ITreeNode* child : node->ChildNodes()) {
            if (controls::AppTreeNode* found = Node(dynamic_cast<controls::AppTreeNode*>(child), title))
                return found;
        }
        return nullptr;
    }

    static QStringList Skus(const pages::LibraryFileCollection* list) {
        QStringList skus;
        for (int i = 0; list && i < list->Count(); ++i)
            skus << list->At(i)->Sku();
        return skus;
    }

    // The design searches the library received, as sent.
    QStringList Searches() const {
        QStringList targets;
        for (const auto& request : Sent(cloudtest::Service::Library, kSearchPath))
            targets << request.target;
        return targets;
    }

    bool WaitIdle(CraftingMachineLibraryPageViewModel* vm, int ms = 5000) {
        // A queued step starts on the next turn of the event loop.
        QCoreApplication::processEvents();
        const bool idle = QTest::qWaitFor([vm] { return !vm->IsBusy(); }, ms);
        harness->Settle();
        return idle;
    }

    // The search box shows the text and runs the search for each change, as typing does.
    void Type(CraftingMachineLibraryPageViewModel* vm, const QString& text) {
        vm->SetSearchText(text);
        EXPECT_TRUE(WaitIdle(vm));
    }

    std::shared_ptr<cloud::LibraryAPI> library;
    std::shared_ptr<cloud::LibraryFileService> files;
    std::shared_ptr<shell::CraftingLastUsedColors> colours = std::make_shared<shell::CraftingLastUsedColors>();
    QStringList log;
    QPointer<testpages::ProbeViewModel> editorProbe;
    std::unique_ptr<testing_support::QuickHarness> harness;
};

} // namespace
