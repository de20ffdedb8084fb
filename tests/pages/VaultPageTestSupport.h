#pragma once
// What the vault page's tests share: the local cloud's vault on loopback
// (block 127.9.193) with a signed-in account in the real keyring, files of
// every kind put there as uploads, starred or placed in the fixture's albums
// as the web site would, and the requests the vault searches sent.
#include "PushTestSupport.h"
#include "RecentFilesTestSupport.h"

#include "PngBytes.h"

#include "controls/tree/AppTreeNode.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

const QString kVaultSearch = QStringLiteral("/api/v1/files/search");
const QByteArray kSvg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40mm\" height=\"20mm\" "
                        "viewBox=\"0 0 40 20\"><rect x=\"2\" y=\"2\" width=\"30\" height=\"10\"/></svg>";

// A node's children in order.
inline std::vector<controls::AppTreeNode*> Kids(controls::AppTreeNode* node) {
    std::vector<controls::AppTreeNode*> kids;
    for (auto* child : node->Children())
        kids.push_back(dynamic_cast<controls::AppTreeNode*>(child));
    return kids;
}

inline QByteArray DesignKyx(int paths = 2) { return QByteArray::fromStdString(push_support::Kyx(paths)); }

class VaultTest : public SyncTest {
public:
    void SetUp() override {
        serverBlock = QStringLiteral("127.9.193");
        SyncTest::SetUp();
        if (IsSkipped())
            return;
        vaultFiles = MakeVaultFiles(*this);
    }

    // Uploads name (its extension gives the type); returns the file's id.
    QString Put(const QString& name, const QByteArray& bytes) { return InVault(name, bytes); }
    // count kyx designs "<stem> <n>" placed in album (none: no album).
    QStringList PutMany(int count, const QString& stem, const QString& album = {}) {
        QStringList ids;
        for (int i = 0; i < count; ++i) {
            ids << Put(QStringLiteral("%1 %2.kyx").arg(stem).arg(i, 2, 10, QLatin1Char('0')), DesignKyx(1));
            if (!album.isEmpty()) {
                EXPECT_TRUE(server->Vault().PlaceInAlbum(kEmail, ids.back(), album));
            }
        }
        server->ClearLog();
        return ids;
    }
    // The bodies of the vault searches sent since the log was last cleared.
    QList<QJsonObject> Searches() const {
        QList<QJsonObject> bodies;
        for (const auto& request : Sent(cloudtest::Service::Vault, kVaultSearch))
            bodies << QJsonDocument::fromJson(request.body).object();
        return bodies;
    }

    std::shared_ptr<cloud::VaultFileService> vaultFiles;
};

} // namespace
