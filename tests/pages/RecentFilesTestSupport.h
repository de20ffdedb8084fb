#pragma once
// What the recent-files tests share over the local cloud: the vault's files
// as cards, dates in Berlin time, downloads cached in the given folder.
#include "../cloud/SyncTestSupport.h"

#include "cloud/IAppConnectivityService.h"
#include "cloud/files/VaultFileService.h"
#include "shell/ioc/ServiceRegistry.h"

#include <QColor>

namespace {

// The vault's search address.
const QString kSearch = QStringLiteral("/api/v1/files/search");

std::shared_ptr<cloud::VaultFileService> MakeVaultFiles(SyncTest& test, const QString& downloadFolder = {}) {
    cloud::VaultFileServiceContext context;
    context.clock = test.files.clock;
    context.localZone = QTimeZone("Europe/Berlin");
    context.symbolColour = [] { return QColor(Qt::black); };
    context.downloadFolder = downloadFolder;
    return std::make_shared<cloud::VaultFileService>(test.preferences, test.vault, test.files.i18n, context);
}

// The test's store, synchroniser, vault client and events where the home page
// and its recent-files panel take them.
inline void RegisterRecentFilesCloud(shell::ServiceRegistry& r, SyncTest& test,
                                     std::shared_ptr<cloud::IAppConnectivityService> connectivity,
                                     std::shared_ptr<cloud::VaultFileService> vaultFiles) {
    r.addInstance<shell::EventAggregator>(test.aggregator);
    r.addInstance<cloud::IRecentFilesService>(test.recent);
    r.addInstance<cloud::IVaultSynchronizeService>(test.synchronizer);
    r.addInstance<cloud::IAppConnectivityService>(std::move(connectivity));
    r.addInstance<cloud::IVault2API>(test.vault);
    r.addInstance<cloud::IVaultFileService>(std::move(vaultFiles));
}

} // namespace
