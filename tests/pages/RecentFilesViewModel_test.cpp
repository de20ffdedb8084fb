// The recent-files panel's view model against the local cloud's vault on
// loopback (a signed-in account in the real keyring), the real project store,
// synchroniser and connectivity service, forced online or offline.
#include "LocaleScope.h"
#include "RecentFilesTestSupport.h"
#include "WaitTask.h"

#include "cloud/connectivity/AppConnectivityService.h"
#include "cloud/files/VaultFileService.h"
#include "cloud/store/ProjectStoreFolder.h"
#include "pages/home/RecentFilesMerge.h"
#include "pages/home/RecentFilesViewModel.h"
#include "shell/config/RemoteConfigStatic.h"
#include "shell/localisation/I18n.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

using cloud::FileCardViewModel;
using pages::FileCards;
using pages::RecentFilesViewModel;

// --- The two merges ------------------------------------------------------------

FileCards Cards(const QStringList& keys) {
    FileCards cards;
    for (const QString& key : keys) {
        auto card = std::make_unique<FileCardViewModel>();
        card->SetFileId(key.section(u'@', 0, 0));
        card->SetModifiedDateTime(key.section(u'@', 1));
        cards.push_back(std::move(card));
    }
    return cards;
}

QStringList Keys(const cloud::FileCardCollection& cards) {
    QStringList keys;
    for (int i = 0; i < cards.Count(); ++i)
        keys << cards.At(i)->FileId() + u'@' + cards.At(i)->ModifiedDateTime();
    return keys;
}

TEST(RecentFilesMerge, UpdateKeepsWhatStaysDropsWhatWentAndAppendsWhatIsNewAddOnlyAppends) {
    struct Row {
        const char* what;
        QStringList before, incoming, updated, appended;
    };
    const Row rows[] = {
        {"unchanged", {"a@1", "b@1"}, {"a@1", "b@1"}, {"a@1", "b@1"}, {"a@1", "b@1"}},
        {"new listed first goes last", {"a@1", "b@1"}, {"c@1", "a@1", "b@1"}, {"a@1", "b@1", "c@1"},
         {"a@1", "b@1", "c@1"}},
        {"changed: old gone, new last", {"a@1", "b@1", "c@1"}, {"b@2", "a@1", "c@1"}, {"a@1", "c@1", "b@2"},
         {"a@1", "b@1", "c@1", "b@2"}},
        {"gone", {"a@1", "b@1", "c@1"}, {"c@1"}, {"c@1"}, {"a@1", "b@1", "c@1"}},
        {"empty page", {"a@1", "b@1"}, {}, {}, {"a@1", "b@1"}},
        {"repeats within the page count once", {}, {"a@1", "a@1", "b@1"}, {"a@1", "b@1"}, {"a@1", "b@1"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        for (const bool update : {true, false}) {
            cloud::FileCardCollection cards;
            for (auto& card : Cards(row.before))
                cards.Add(std::move(card));
            std::vector<QPointer<FileCardViewModel>> kept;
            for (int i = 0; i < cards.Count(); ++i)
                kept.emplace_back(cards.At(i));
            QSignalSpy inserted(&cards, &QAbstractItemModel::rowsInserted);
            QSignalSpy removed(&cards, &QAbstractItemModel::rowsRemoved);
            if (update)
                pages::UpdateCollection(cards, Cards(row.incoming));
            else
                pages::AddToCollection(cards, Cards(row.incoming));
            EXPECT_EQ(Keys(cards), update ? row.updated : row.appended) << (update ? "update" : "add");
            // Cards that stay keep their object.
            for (const auto& card : kept) {
                const bool stays = (update ? row.updated : row.appended)
                                       .contains(card ? card->FileId() + u'@' + card->ModifiedDateTime() : QString());
                if (stays) {
                    EXPECT_GE(cards.IndexOfFileId(card->FileId()), 0);
                }
            }
            if (row.before == row.incoming) {
                EXPECT_EQ(inserted.count() + removed.count(), 0) << "an unchanged list raises nothing";
            }
        }
    }
}

// --- The view model over the local cloud -----------------------------------------

const QByteArray kKyx = "<kyx version=\"1.0\" width=\"100mm\" height=\"100mm\" viewBox=\"0 0 100 100\" "
                        "xmlns=\"http://www.w3.org/2000/svg\"></kyx>";
const QString kUpload = QStringLiteral("/api/v1/files");

class RecentFilesTest : public SyncTest {
public:
    void SetUp() override {
        serverBlock = QStringLiteral("127.9.182");
        SyncTest::SetUp();
        if (IsSkipped())
            return;
        vaultFiles = MakeVaultFiles(*this);
        connectivity = std::make_shared<cloud::AppConnectivityService>(network, aggregator);
        pages::RecentFilesServices services;
        services.RecentFiles = recent;
        services.Connectivity = connectivity;
        services.VaultFiles = vaultFiles;
        services.Synchronizer = synchronizer;
        services.Events = aggregator;
        services.I18n = files.i18n;
        vm = std::make_unique<RecentFilesViewModel>(services);
    }
    void TearDown() override {
        vm.reset();
        SyncTest::TearDown();
    }

    void Online(bool online) { network->Set(online ? cloud::NetworkAccess::Internet : cloud::NetworkAccess::None, online); }
    int Shown() const { return vm->RecentFiles()->Count(); }
    QStringList Titles() const {
        QStringList titles;
        for (int i = 0; i < Shown(); ++i)
            titles << vm->RecentFiles()->At(i)->Title();
        return titles;
    }
    // The page numbers the vault was asked for, in order.
    QList<int> PagesAsked() const {
        QList<int> asked;
        for (const auto& request : Sent(cloudtest::Service::Vault, kSearch))
            asked << QJsonDocument::fromJson(request.body).object().value("pageIndex").toInt(-1);
        return asked;
    }
    bool Idle() {
        return QTest::qWaitFor([&] { return !synchronizer->IsSynchronizationInProgress(); }, 10000);
    }

    std::shared_ptr<cloud::VaultFileService> vaultFiles;
    std::shared_ptr<cloud::AppConnectivityService> connectivity;
    std::unique_ptr<RecentFilesViewModel> vm;
};

TEST_F(RecentFilesTest, OnlineTheVaultLoadsAPageAtATimeAndEveryFileShowsOnce) {
    for (int i = 0; i < 45; ++i)
        InVault(QStringLiteral("card-%1.kyx").arg(i, 2, 10, QLatin1Char('0')), kKyx);
    Online(true);
    vm->OnNavigatedTo({});
    // The run's done event loads the first page.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Shown() == 20; }, 10000));
    EXPECT_TRUE(vm->IsOnline());
    EXPECT_EQ(PagesAsked(), QList<int>{-1}) << "the first page goes without an index";

    // Page 1 repeats the first page: nothing new. Then 2 and 3 bring the rest.
    for (const int expected : {20, 40, 45, 45}) {
        testing_support::Wait(vm->LoadMoreData());
        EXPECT_EQ(Shown(), expected);
        EXPECT_FALSE(vm->IsShowingDownloadMoreFilesSpinner());
    }
    EXPECT_EQ(PagesAsked(), (QList<int>{-1, 1, 2, 3, 4}));
    QStringList titles = Titles();
    titles.removeDuplicates();
    EXPECT_EQ(titles.size(), 45) << "every file once";

    // Two scroll ends while a page is on its way fetch one page.
    vm->LoadMore();
    vm->LoadMore();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !vm->IsShowingDownloadMoreFilesSpinner(); }, 5000));
    EXPECT_EQ(PagesAsked().size(), 6);
    EXPECT_EQ(vm->PageIndexToLoad(), 5);

    // A full load starts over at page 0.
    testing_support::Wait(vm->LoadDataAsync());
    EXPECT_EQ(vm->PageIndexToLoad(), 0);
    EXPECT_EQ(Shown(), 20) << "the merge drops what the first page no longer lists";
}

TEST_F(RecentFilesTest, AFailedPageFetchClearsTheSpinnerSoScrollingAsksAgain) {
    for (int i = 0; i < 21; ++i)
        InVault(QStringLiteral("rose-%1.kyx").arg(i), kKyx);
    Online(true);
    Fault(cloudtest::Service::Vault, kSearch, [](cloudtest::FaultScript& s) { s.status = 500; });
    testing_support::Wait(vm->LoadMoreData());
    EXPECT_FALSE(vm->IsShowingDownloadMoreFilesSpinner());
    EXPECT_EQ(Shown(), 0);
    // The next scroll end asks again, for the next page (the 21st file).
    testing_support::Wait(vm->LoadMoreData());
    EXPECT_EQ(Shown(), 1);
    EXPECT_EQ(PagesAsked(), (QList<int>{1, 2}));
}

TEST_F(RecentFilesTest, OfflineTheLocalProjectsShowAndAnAutoSavedPairJoinsThem) {
    RecentProject kite;
    kite.name = QStringLiteral("Kite");
    AddRecent(kite, kKyx);
    // The editor's working pair of the last session, in the store's root.
    const QString working = cloud::ProjectStoreFolder::NewProjectId();
    storetest::WriteFile(files.Working(working + ".kyx"), kKyx);
    cloud::ProjectInformation info;
    info.Name = QStringLiteral("Lantern");
    info.Type = QStringLiteral("kyx");
    storetest::WriteFile(files.Working(working + ".json"), info.ToJson());

    Online(false);
    vm->OnNavigatedTo({{"AutoSaveFile", working}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return Shown() == 2; }, 5000));
    EXPECT_FALSE(vm->IsOnline());
    QStringList titles = Titles();
    titles.sort();
    EXPECT_EQ(titles, (QStringList{"Kite", "Lantern"}));
    EXPECT_TRUE(Exists(files.Recent(working + ".kyx")));
    EXPECT_FALSE(Exists(files.Working(working + ".kyx")));
    EXPECT_TRUE(Sent(cloudtest::Service::Vault, kSearch).empty()) << "offline, the vault is not asked";

    // An id not in the store's form names no file: nothing moves, nothing breaks.
    vm->OnNavigatedFrom({});
    EXPECT_EQ(Shown(), 0);
    const QStringList before = files.Files();
    vm->OnNavigatedTo({{"AutoSaveFile", QStringLiteral("../../outside")}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return Shown() == 2; }, 5000));
    EXPECT_EQ(files.Files(), before);
}

TEST_F(RecentFilesTest, WhileFilesWaitOneTimerRunsOneSynchronisationAndLeavingStopsIt) {
    AddRecent({}, kKyx);
    // Every upload fails: the project keeps waiting, each run still ends with its done event.
    Fault(cloudtest::Service::Vault, kUpload, [](cloudtest::FaultScript& s) { s.status = 500; },
          cloudtest::FaultScript::Always);
    vm->SetSynchronizationDelay(400);
    Online(true);
    QStringList done;
    aggregator->GetEvent<cloud::IsSynchronizationDoneEvent>().Subscribe([&](bool) { done << "done"; });
    vm->OnNavigatedTo({});
    ASSERT_TRUE(QTest::qWaitFor([&] { return done.size() == 1; }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return vm->IsSynchronizationTimerActive(); }, 5000));
    EXPECT_EQ(done.size(), 1);
    // The timer's run ends, reloads and arms the one timer again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return done.size() == 2; }, 10000));
    ASSERT_TRUE(Idle());
    const std::size_t uploads = Sent(cloudtest::Service::Vault, kUpload).size();
    EXPECT_GE(uploads, 2u);

    // Left: no timer, no further run, no reload.
    ASSERT_TRUE(QTest::qWaitFor([&] { return vm->IsSynchronizationTimerActive(); }, 5000));
    vm->OnNavigatedFrom({});
    EXPECT_FALSE(vm->IsSynchronizationTimerActive());
    const int runs = done.size();
    QTest::qWait(1000);
    EXPECT_EQ(done.size(), runs);
    EXPECT_EQ(Sent(cloudtest::Service::Vault, kUpload).size(), uploads);
    EXPECT_EQ(Shown(), 0);
}

TEST_F(RecentFilesTest, SelectionFollowsTapsSupportAndSynchronisation) {
    RecentProject kite;
    kite.name = QStringLiteral("Kite");
    AddRecent(kite, kKyx);
    RecentProject lantern;
    lantern.name = QStringLiteral("Lantern");
    AddRecent(lantern, kKyx);
    Online(false);
    vm->OnNavigatedTo({});
    ASSERT_TRUE(QTest::qWaitFor([&] { return Shown() == 2; }, 5000));
    FileCardViewModel* supported = vm->RecentFiles()->At(0);
    FileCardViewModel* unsupported = vm->RecentFiles()->At(1);
    unsupported->SetIsSupported(false); // as a vault file of a kind the editor cannot open

    vm->SelectItemCommand(supported);
    EXPECT_EQ(vm->SelectedFile(), supported);
    EXPECT_TRUE(vm->IsRecentFileSelected());
    EXPECT_TRUE(supported->IsSelected());
    // A file that cannot be opened deselects every card and closes the preview.
    vm->SelectItemCommand(unsupported);
    EXPECT_EQ(vm->SelectedFile(), nullptr);
    EXPECT_FALSE(vm->IsRecentFileSelected());
    EXPECT_FALSE(supported->IsSelected());
    EXPECT_FALSE(unsupported->IsSelected());

    // A synchronisation starting closes the preview; the card keeps its flag.
    vm->SelectItemCommand(supported);
    aggregator->GetEvent<cloud::IsSynchronizationInProgressEvent>().Publish(true);
    EXPECT_TRUE(vm->IsShowingSyncSpinner());
    EXPECT_FALSE(vm->IsRecentFileSelected());
    EXPECT_TRUE(supported->IsSelected());
    aggregator->GetEvent<cloud::IsSynchronizationInProgressEvent>().Publish(false);
    EXPECT_FALSE(vm->IsShowingSyncSpinner());

    // Leaving with a card previewed forgets the preview.
    vm->SelectItemCommand(supported);
    vm->OnNavigatedFrom({});
    EXPECT_FALSE(vm->IsRecentFileSelected());
    EXPECT_EQ(vm->SelectedFile(), nullptr);
}

TEST(RecentFilesWelcome, TheTextSplitsAroundTheBrandMarker) {
    struct I18n final : shell::II18n {
        QString text;
        QString GetString(const QString&, const std::optional<QLocale>&) const override { return text; }
        QString GetTwoCharLanguageCode(const std::optional<QLocale>&) const override { return QStringLiteral("en"); }
    };
    const std::pair<const char*, std::pair<const char*, const char*>> rows[] = {
        {"  Welcome to [LARKSPUR] Crafting ", {"Welcome to", "Crafting"}},
        {" Welcome to Crafting ", {"Welcome to Crafting", ""}},
        {"[LARKSPUR]", {"", ""}},
    };
    for (const auto& [text, halves] : rows) {
        auto i18n = std::make_shared<I18n>();
        i18n->text = QString::fromLatin1(text);
        pages::RecentFilesServices services;
        services.I18n = i18n;
        RecentFilesViewModel vm(services);
        EXPECT_EQ(vm.WelcomeToCraftingTextStart(), halves.first) << text;
        EXPECT_EQ(vm.WelcomeToCraftingTextEnd(), halves.second) << text;
    }
    // The English table's text carries the marker the header shows the brand at.
    const shell::RemoteConfigStatic config;
    pages::RecentFilesServices services;
    services.I18n = std::make_shared<shell::I18n>(config, nullptr);
    const testing_support::LocaleScope inEnglish("en_US");
    RecentFilesViewModel english(services);
    EXPECT_EQ(english.WelcomeToCraftingTextStart(), "Welcome to");
    EXPECT_EQ(english.WelcomeToCraftingTextEnd(), "Crafting");
}

} // namespace
