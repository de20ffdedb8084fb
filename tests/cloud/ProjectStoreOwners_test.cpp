// One owner at a time over the project store: the autosave worker's first
// write after another account signed in gives the earlier account its work
// without an owner (a rewrite of every such sidecar) while the window's thread
// records an upload in one of those sidecars. The worker's rewrite is held
// between its read and its write, as long as the window's write could take to
// come in between: nothing either wrote may be lost.
#include "StoreTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

namespace {

using cloud::ProjectInformation;
using namespace storetest;

const QString kOwnersRecentId = "7a1e3c5b-9d2f-4e6a-8b0c-1d3f5a7b9c2e";
const QString kOwnersWorkingId = "8b2f4d6c-0e3a-4f7b-9c1d-2e4a6b8c0d3f";

// Set on the thread that plays the autosave worker.
thread_local bool tOwnersOnWorker = false;

TEST(ProjectStoreOwners, AnOwnerRewriteAndAnUploadRecordNeverInterleave) {
    StoreFixture fixture;
    const QByteArray kyx = DesignKyx();
    // A saved project without an owner, made while ada was the last to sign in; grace signs in now.
    ProjectInformation saved;
    saved.Name = "Card";
    saved.Type = "kyx";
    WriteFile(fixture.Recent(kOwnersRecentId + ".kyx"), kyx);
    WriteFile(fixture.Recent(kOwnersRecentId + ".json"), saved.ToJson());
    WriteFile(QDir(fixture.root).filePath(cloud::ProjectStoreFolder::LastAccountFileName), "ada");
    fixture.account = QStringLiteral("grace");

    std::promise<void> held;
    std::atomic<bool> uploadRecorded{false};
    std::atomic<bool> holding{false};
    cloud::RecentFilesContext context = fixture.Context();
    context.betweenReadAndWrite = [&](const QString& sidecar) {
        if (!tOwnersOnWorker || !sidecar.endsWith(kOwnersRecentId + ".json") || holding.exchange(true))
            return;
        held.set_value();
        // Long enough for the window's write to land, were it let in.
        for (int i = 0; i < 50 && !uploadRecorded; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    };
    cloud::RecentFilesService store(nullptr, nullptr, fixture.i18n, context);

    std::thread worker([&] {
        tOwnersOnWorker = true;
        ProjectInformation work;
        work.Name = "Poster";
        store.WriteWorkingPair(kOwnersWorkingId, kyx, work);
    });
    ASSERT_EQ(held.get_future().wait_for(std::chrono::seconds(20)), std::future_status::ready)
        << "the worker's rewrite never reached the recent sidecar";
    store.UpdateFileAsSynchronized(kOwnersRecentId, "vault-7");
    uploadRecorded = true;
    worker.join();

    const auto recent =
        ProjectInformation::FromJson(ReadFile(fixture.Recent(kOwnersRecentId + ".json")), QTimeZone("Europe/Berlin"));
    ASSERT_TRUE(recent);
    EXPECT_EQ(recent->FileUploadId, "vault-7") << "the upload's record is kept";
    EXPECT_TRUE(recent->lastSynchronized);
    EXPECT_EQ(recent->ownerId, "ada") << "made before grace signed in: ada's";
    EXPECT_EQ(recent->Name, "Card");
    const auto working =
        ProjectInformation::FromJson(ReadFile(fixture.Working(kOwnersWorkingId + ".json")), QTimeZone("Europe/Berlin"));
    ASSERT_TRUE(working);
    EXPECT_EQ(working->ownerId, "grace");
    EXPECT_EQ(ReadFile(QDir(fixture.root).filePath(cloud::ProjectStoreFolder::LastAccountFileName)), "grace");
}

} // namespace
