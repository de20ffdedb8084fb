// A new vault file whose reply was lost after the vault stored it: the
// upload is sent once, and the next run finds it in the vault (same title,
// same bytes) before it would send the project again.
#include "SyncTestSupport.h"

using cloudtest::Service;

namespace {

const QString kLostUploads = QStringLiteral("/api/v1/files");
const QString kLostSearches = QStringLiteral("/api/v1/files/search");

class LostReplyTest : public SyncTest {
public:
    QString AddCard(const QString& name, const QByteArray& bytes) {
        RecentProject project;
        project.name = name;
        project.modifiedTicks = BerlinTicks(2, 9, 0);
        return AddRecent(project, bytes);
    }
    // The reply to the next upload is lost in the given way; the vault stores
    // the file unless `stored` is false.
    void LoseTheUploadReply(const std::string& how, bool stored = true) {
        Fault(Service::Vault, kLostUploads, [how, stored](cloudtest::FaultScript& s) {
            s.method = "POST";
            s.reset = how == "reset";
            s.drop = how == "drop";
            if (how == "cut short")
                s.partialBytes = 12;
            if (!stored)
                s.status = 500; // answered by the script, not by the vault
        });
    }
    size_t Posts() { return Sent(Service::Vault, kLostUploads).size(); }
    std::vector<cloudtest::VaultFiles::File> Stored() { return server->Vault().Files(kEmail); }
};

TEST_F(LostReplyTest, AStoredUploadWhoseReplyIsLostIsFoundInTheVaultInsteadOfSentAgain) {
    const struct {
        const char* how;
        bool stored;
    } cases[] = {{"reset", true}, {"drop", true}, {"cut short", true}, {"drop", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.how) + (c.stored ? ", stored" : ", not stored"));
        server->Vault().Forget(kEmail);
        const QByteArray bytes = storetest::DesignKyx(91);
        const QString id = AddCard(QStringLiteral("Card"), bytes);
        LoseTheUploadReply(c.how, c.stored);
        server->ClearLog();
        events.clear();

        ASSERT_TRUE(Synchronize());
        EXPECT_EQ(events, (QStringList{"progress(1)", "progress(0)", "done(0)"}));
        EXPECT_EQ(Posts(), 1u) << "an upload is never sent twice by the network stack";
        EXPECT_EQ(Stored().size(), c.stored ? 1u : 0u);
        EXPECT_TRUE(Exists(Document(id)));
        const cloud::ProjectInformation waiting = Sidecar(id);
        EXPECT_FALSE(waiting.FileUploadId);
        ASSERT_TRUE(waiting.pendingUpload) << "what was sent is kept";
        EXPECT_EQ(waiting.pendingUpload->title, QStringLiteral("Card"));
        EXPECT_EQ(waiting.pendingUpload->size, bytes.size());

        server->ClearLog();
        events.clear();
        ASSERT_TRUE(Synchronize());
        EXPECT_EQ(events, (QStringList{"progress(1)", "progress(0)", "done(1)"}));
        EXPECT_FALSE(Sent(Service::Vault, kLostSearches).empty()) << "the vault was asked first";
        EXPECT_EQ(Posts(), c.stored ? 0u : 1u);
        const auto files = Stored();
        ASSERT_EQ(files.size(), 1u) << "one vault file for one project";
        EXPECT_EQ(files[0].content, bytes);
        EXPECT_EQ(files[0].version, 1) << "not sent again as an update either";
        EXPECT_FALSE(Exists(Document(id)));
        const cloud::ProjectInformation done = Sidecar(id);
        EXPECT_EQ(done.FileUploadId, files[0].id);
        EXPECT_TRUE(done.lastSynchronized);
        EXPECT_FALSE(done.pendingUpload);
        recent->DeleteFile(id);
        server->ClearScripts();
    }
}

TEST_F(LostReplyTest, WhatTheVaultHoldsDecidesBetweenTakingUpdatingAndSendingAgain) {
    const QByteArray first = storetest::DesignKyx(92);
    const QByteArray newer = storetest::DesignKyx(93);
    const struct {
        const char* name;
        bool stored;         // whether the vault stored the upload whose reply was lost
        const char* between; // what happens before the next run
        bool sentAgain;      // a new vault file in the next run, else an update of the lost one
    } cases[] = {
        {"edited since", true, "edit", false},
        {"a newer autosave moved over it", true, "autosave", false},
        {"only the user's own files hold its title or its bytes", false, "own files", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server->Vault().Forget(kEmail);
        const QString id = AddCard(QStringLiteral("Lace"), first);
        LoseTheUploadReply("reset", c.stored);
        ASSERT_TRUE(Synchronize());
        ASSERT_EQ(Stored().size(), c.stored ? 1u : 0u);
        const QString lost = c.stored ? Stored()[0].id : QString();
        const std::string between = c.between;
        if (between == "edit") {
            storetest::WriteFile(Document(id), newer);
        } else if (between == "autosave") {
            cloud::ProjectInformation info;
            info.Name = QStringLiteral("Lace");
            info.Type = QStringLiteral("kyx");
            info.modifiedDate = cloud::SidecarDateTime::Local(BerlinTicks(2, 9, 5), 3600);
            recent->WriteWorkingPair(id, newer, info);
            ASSERT_TRUE(recent->MoveToRecentFilesFolder(id));
            EXPECT_TRUE(Sidecar(id).pendingUpload) << "the newer sidecar keeps what was sent";
        } else {
            InVault(QStringLiteral("Lace.kyx"), "other bytes");
            InVault(QStringLiteral("Lace copy.kyx"), first);
        }
        const size_t before = Stored().size();
        server->ClearLog();

        ASSERT_TRUE(Synchronize());
        EXPECT_FALSE(Exists(Document(id)));
        const cloud::ProjectInformation done = Sidecar(id);
        EXPECT_FALSE(done.pendingUpload);
        ASSERT_TRUE(done.FileUploadId);
        if (c.sentAgain) {
            EXPECT_EQ(Posts(), 1u);
            EXPECT_EQ(Stored().size(), before + 1);
            EXPECT_EQ(VaultFile(*done.FileUploadId)->content, first);
        } else {
            EXPECT_EQ(Posts(), 0u);
            EXPECT_EQ(Stored().size(), 1u);
            EXPECT_EQ(done.FileUploadId, lost);
            EXPECT_EQ(Sent(Service::Vault, kLostUploads + "/" + lost).size(), 1u) << "the newer content updates it";
            EXPECT_EQ(VaultFile(lost)->content, newer);
        }
        recent->DeleteFile(id);
    }
}

TEST_F(LostReplyTest, AVaultThatCannotBeAskedKeepsTheProjectForTheNextRun) {
    const QByteArray bytes = storetest::DesignKyx(94);
    const QString id = AddCard(QStringLiteral("Tag"), bytes);
    LoseTheUploadReply("drop");
    ASSERT_TRUE(Synchronize());

    for (const char* failing : {"search", "download"}) {
        SCOPED_TRACE(failing);
        const QString path = std::string(failing) == "search"
                                 ? kLostSearches
                                 : QStringLiteral("/api/v1/files/download/") + Stored()[0].id;
        Fault(Service::Vault, path, [](cloudtest::FaultScript& s) { s.status = 503; });
        server->ClearLog();
        events.clear();
        ASSERT_TRUE(Synchronize());
        EXPECT_EQ(events, (QStringList{"progress(1)", "progress(0)", "done(0)"}));
        EXPECT_EQ(Posts(), 0u) << "not sent while the vault cannot tell";
        EXPECT_TRUE(Exists(Document(id)));
        EXPECT_TRUE(Sidecar(id).pendingUpload);
    }

    server->ClearLog();
    ASSERT_TRUE(Synchronize());
    EXPECT_EQ(Posts(), 0u);
    ASSERT_EQ(Stored().size(), 1u);
    EXPECT_EQ(Sidecar(id).FileUploadId, Stored()[0].id);
    EXPECT_FALSE(Exists(Document(id)));
}

} // namespace
