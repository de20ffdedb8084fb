// Offline tracking on a settable UTC clock, with its days in the real keyring
// and its warning shown by the real alert service in an offscreen window.
#include "QuickHarness.h"
#include "SecretService.h"
#include "WaitTask.h"

#include "cloud/connectivity/OfflineService.h"
#include "cloud/platform/KeychainSecureStorage.h"
#include "core/IClock.h"

#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include "TestPagesPlugin.h"

using cloud::OfflineService;
using testing_support::QuickHarness;
using testing_support::Wait;

namespace {

class OfflineWarningClock final : public core::IClock {
public:
    std::chrono::milliseconds now() const override { return std::chrono::milliseconds(utc.toMSecsSinceEpoch()); }
    QDateTime utcNow() const override { return utc; }
    QCoro::Task<> sleepFor(std::chrono::milliseconds duration) override {
        utc = utc.addMSecs(duration.count());
        co_return;
    }
    QDateTime utc = QDateTime(QDate(2024, 1, 5), QTime(12, 0), Qt::UTC);
};

const QString kOnline = OfflineService::LastOnlineTimestamp;
const QString kWarned = OfflineService::LastNotificationTimestamp;

class OfflineWarningTest : public ::testing::Test {
protected:
    void SetUp() override {
        SKIP_WITHOUT_KEYRING();
        ASSERT_TRUE(harness.Navigate("/Plain").Success);
    }
    void TearDown() override {
        if (store)
            Wait(store->RemoveAllAsync());
    }
    static shell::NavigationTable MakeTable() {
        shell::NavigationTable table;
        table.page("Plain", QStringLiteral("Stitchwork.TestPages"), "PlainPage");
        table.navigationContainer();
        return table;
    }

    struct Counted {
        int days;
        QString warning;  // empty: no warning shown
    };
    // Counts, and closes the warning with its button if one shows.
    Counted Count() {
        auto result = std::make_shared<std::optional<int>>();
        offline.GetOfflineDaysCount().then([result](int days) { *result = days; });
        (void)QTest::qWaitFor([&] { return result->has_value() || harness.Find("alertMessage"); }, 10000);
        Counted counted{0, QString()};
        if (!result->has_value()) {
            QQuickItem* message = harness.Find("alertMessage");
            if (!message) {
                ADD_FAILURE() << "the count neither ended nor warned";
                return counted;
            }
            harness.Settle();
            harness.Screenshot(QStringLiteral("offline-warning"));
            counted.warning = message->property("text").toString();
            EXPECT_EQ(harness.Find("alertTitle")->property("text").toString(), QString());
            EXPECT_EQ(harness.Find("alertCancel")->property("text").toString(), QStringLiteral("OK"));
            EXPECT_FALSE(result->has_value()) << "the count waits until the warning is closed";
            harness.Click(harness.Find("alertCancel"));
            EXPECT_TRUE(QTest::qWaitFor([&] { return result->has_value(); }, 10000));
        }
        counted.days = result->value_or(-9999);
        return counted;
    }
    std::optional<QString> Stored(const QString& key) { return Wait(store->GetAsync(key)); }
    void StoreDay(const QString& key, int daysAgo) {
        Wait(store->SetAsync(key, OfflineService::FormatDay(clock->utc.date().addDays(-daysAgo))));
    }
    QString Today() const { return OfflineService::FormatDay(clock->utc.date()); }
    void NextDay() { clock->utc = clock->utc.addDays(1); }
    static QString Warning(int days) {
        return QStringLiteral("You have been offline for %1 days. Please check your internet connection.").arg(days);
    }

    QuickHarness harness{MakeTable()};
    std::shared_ptr<cloud::KeychainSecureStorage> store =
        std::make_shared<cloud::KeychainSecureStorage>(testing_support::KeyringServiceName("offline"));
    std::shared_ptr<OfflineWarningClock> clock = std::make_shared<OfflineWarningClock>();
    OfflineService offline{store, harness.Registry().resolve<shell::IPageDialogService>(), clock};
};

TEST_F(OfflineWarningTest, CountsWholeDaysAndWarnsOncePerDayFromTheTwentieth) {
    EXPECT_EQ(Count().days, 0) << "nothing stored";
    EXPECT_FALSE(Stored(kOnline).has_value()) << "counting stores nothing";

    struct Case {
        int daysAgo;
    };
    for (const Case c : {Case{0}, Case{1}, Case{19}, Case{-3}}) {
        StoreDay(kOnline, c.daysAgo);
        const Counted counted = Count();
        EXPECT_EQ(counted.days, c.daysAgo);
        EXPECT_TRUE(counted.warning.isEmpty()) << c.daysAgo;
    }

    StoreDay(kOnline, 20);
    Counted counted = Count();
    EXPECT_EQ(counted.days, 20);
    EXPECT_EQ(counted.warning, Warning(20));
    EXPECT_EQ(Stored(kWarned), Today());

    counted = Count();
    EXPECT_EQ(counted.days, 20);
    EXPECT_TRUE(counted.warning.isEmpty()) << "warned today already";

    NextDay();
    counted = Count();
    EXPECT_EQ(counted.days, 21);
    EXPECT_EQ(counted.warning, Warning(21));
    EXPECT_EQ(Stored(kWarned), Today());
}

TEST_F(OfflineWarningTest, DaysAreUtcCalendarDays) {
    clock->utc = QDateTime(QDate(2024, 1, 5), QTime(23, 59), Qt::UTC);
    Wait(offline.UpdateLastOnlineTime(true));
    EXPECT_EQ(Stored(kOnline), QStringLiteral("05/01/2024"));

    clock->utc = QDateTime(QDate(2024, 1, 6), QTime(0, 1), Qt::UTC);
    EXPECT_EQ(Count().days, 1) << "two minutes later is the next UTC day";

    // A reading in another zone counts by its UTC date: 09:00 at +10:00 is 23:00 UTC the day before.
    clock->utc = QDateTime(QDate(2024, 1, 7), QTime(9, 0), Qt::OffsetFromUTC, 10 * 3600);
    EXPECT_EQ(Count().days, 1);
    Wait(offline.UpdateLastOnlineTime(true));
    EXPECT_EQ(Stored(kOnline), QStringLiteral("06/01/2024"));

    // Across a year's end and a leap day.
    Wait(store->SetAsync(kOnline, QStringLiteral("28/02/2024")));
    clock->utc = QDateTime(QDate(2024, 3, 1), QTime(0, 0), Qt::UTC);
    EXPECT_EQ(Count().days, 2);
    Wait(store->SetAsync(kOnline, QStringLiteral("31/12/2023")));
    EXPECT_EQ(Count().days, 61);
}

TEST_F(OfflineWarningTest, VerificationsMoveTheOnlineDayAndTheWarningDay) {
    StoreDay(kOnline, 25);
    EXPECT_EQ(Count().warning, Warning(25));
    ASSERT_TRUE(Stored(kWarned).has_value());

    Wait(offline.UpdateLastOnlineTime(true));
    EXPECT_EQ(Stored(kOnline), Today());
    EXPECT_FALSE(Stored(kWarned).has_value()) << "online clears the warning day";
    EXPECT_EQ(Count().days, 0);

    Wait(offline.UpdateLastOnlineTime(false));
    EXPECT_EQ(Stored(kOnline), Today()) << "offline leaves a stored online day alone";
    for (int day = 1; day < 20; ++day)
        NextDay();
    EXPECT_EQ(Count().warning, QString()) << "19 days";
    NextDay();
    EXPECT_EQ(Count().warning, Warning(20)) << "a new offline period warns again from its 20th day";

    Wait(store->RemoveAllAsync());
    Wait(offline.UpdateLastOnlineTime(false));
    EXPECT_EQ(Stored(kOnline), Today()) << "never seen online: counting starts at the first offline verification";
    EXPECT_EQ(Count().days, 0);
}

TEST_F(OfflineWarningTest, AStoredDayInAnotherFormIsRemovedAndCountingStartsAfresh) {
    const char* bad[] = {"2024-01-05", "5/1/2024", "05/01/24", "31/02/2024", "05/01/2024 ", "05.01.2024", ""};
    for (const char* text : bad) {
        Wait(store->SetAsync(kOnline, QString::fromLatin1(text)));
        EXPECT_EQ(Count().days, 0) << text;
        EXPECT_FALSE(Stored(kOnline).has_value()) << text << ": removed";
        Wait(store->SetAsync(kOnline, QString::fromLatin1(text)));
        Wait(offline.UpdateLastOnlineTime(false));
        EXPECT_EQ(Stored(kOnline), Today()) << text << ": an offline verification starts the count";
    }

    // An unreadable warning day counts as none: the warning shows and replaces it.
    StoreDay(kOnline, 22);
    Wait(store->SetAsync(kWarned, QStringLiteral("yesterday")));
    EXPECT_EQ(Count().warning, Warning(22));
    EXPECT_EQ(Stored(kWarned), Today());
}

} // namespace
