#pragma once
// The start-up routine's world: the local cloud on this binary's loopback
// block, the real account client over the real keyring, the project store in
// the harness's data folder, and pages reached by name.
#include "QuickHarness.h"
#include "SecretService.h"
#include "WaitTask.h"

#include "CloudTestServer.h"
#include "cloud/IApi.h"
#include "cloud/account/Api.h"
#include "cloud/config/ApiConfig.h"
#include "cloud/config/CloudEndpoints.h"
#include "cloud/connectivity/AppConnectivityService.h"
#include "cloud/connectivity/OfflineService.h"
#include "cloud/connectivity/SettableConnectivitySource.h"
#include "cloud/http/SessionTokenHolder.h"
#include "cloud/platform/KeychainSecureStorage.h"
#include "cloud/secure/SecureStorageExtensions.h"
#include "cloud/secure/SessionFallbackSecureStorage.h"
#include "cloud/store/IRecentFilesService.h"
#include "cloud/store/RecentFilesService.h"
#include "core/IPreferences.h"
#include "core/SystemClock.h"
#include "pages/startup/LoadingPageViewModel.h"
#include "shell/II18n.h"
#include "shell/colours/CraftingLastUsedColors.h"
#include "shell/dialogs/IPageDialogService.h"

#include <QTest>
#include <gtest/gtest.h>

namespace startup_support {

// 127.9.189.1-5: the start-up tests' own block.
inline const QString kBlock = QStringLiteral("127.9.189");
inline const QString kEmail = QStringLiteral("ada@example.test");
inline const QString kPassword = QStringLiteral("Engine#1843");
// The project the last session left open.
inline const QString kProjectId = QStringLiteral("5f0c8e2a-41d7-4c3b-9a65-2d8f1e7b3c90");

inline cloudtest::ServerOptions OnBlock() {
    cloudtest::ServerOptions options;
    options.addressBlock = kBlock;
    return options;
}

// The cloud services the routine and the pages after it take from the container;
// the keyring as the application keeps it (for the session only when it fails).
inline void RegisterCloud(shell::ServiceRegistry& r, const QString& dataFolder, const QString& keyring,
                          std::chrono::milliseconds keyringAnswersWithin =
                              cloud::KeychainSecureStorage::DefaultAnswerWithin) {
    r.addSingleton<cloud::ISecureStorage, cloud::SessionFallbackSecureStorage>(
        [keyring, keyringAnswersWithin](shell::ServiceRegistry&) {
            return std::make_shared<cloud::SessionFallbackSecureStorage>(
                std::make_shared<cloud::KeychainSecureStorage>(keyring, keyringAnswersWithin));
        });
    r.addSingleton<cloud::SessionTokenHolder>(
        [](shell::ServiceRegistry&) { return std::make_shared<cloud::SessionTokenHolder>(); });
    r.addSingleton<cloud::IApi, cloud::API>([](shell::ServiceRegistry& r) {
        auto preferences = r.resolve<core::IPreferences>();
        auto store = r.resolve<cloud::ISecureStorage>();
        cloud::ApiServices services;
        services.connectivity = std::make_shared<cloud::AppConnectivityService>(
            std::make_shared<cloud::SettableConnectivitySource>(), nullptr,
            [preferences] { return cloud::CloudEndpoints::InUse(*preferences); });
        services.session = r.resolve<cloud::SessionTokenHolder>();
        services.i18n = r.resolve<shell::II18n>();
        services.clock = core::SystemClock::shared();
        return std::make_shared<cloud::API>(
            store, std::make_shared<cloud::ApiConfig>(preferences),
            std::make_shared<cloud::OfflineService>(store, nullptr, services.clock), std::move(services));
    });
    r.addSingleton<shell::ICraftingLastUsedColors, shell::CraftingLastUsedColors>(
        [](shell::ServiceRegistry&) { return std::make_shared<shell::CraftingLastUsedColors>(); });
    r.addSingleton<cloud::IRecentFilesService, cloud::RecentFilesService>([dataFolder](shell::ServiceRegistry& r) {
        cloud::RecentFilesContext context;
        context.rootFolder = dataFolder;
        context.clock = core::SystemClock::shared();
        return std::make_shared<cloud::RecentFilesService>(r.resolve<shell::IPageDialogService>(),
                                                           r.resolve<shell::ICraftingLastUsedColors>(),
                                                           r.resolve<shell::II18n>(), std::move(context));
    });
}

// Points every cloud address of these preferences at the local cloud.
inline void PointAt(core::IPreferences& preferences, const cloudtest::CloudTestServer& server) {
    using cloudtest::Service;
    const auto set = [&preferences](const QString& name, const QString& address) {
        preferences.Set(QLatin1String(cloud::CloudEndpoints::PreferencePrefix) + name, address);
    };
    for (const char* prefix : {"LIVE_", "QA_"}) {
        set(QLatin1String(prefix) + "LOGIN_API_BASE_URL", server.Origin(Service::Account) + "/api");
        set(QLatin1String(prefix) + "LARKSPUR_HUB_BASE_URL", server.Origin(Service::Hub) + "/server/rest");
    }
    set(QStringLiteral("DOWNLOAD_BASE_URL"), server.Origin(Service::Download));
}

// Waits until the loading page's routine has ended; its record, or null when none started.
inline std::shared_ptr<const pages::StartupRoutine> AwaitRoutine(const std::shared_ptr<const pages::StartupRoutine>& routine,
                                                                 int timeoutMs = 15000) {
    if (!routine)
        return nullptr;
    EXPECT_TRUE(QTest::qWaitFor([&] { return routine->Finished; }, timeoutMs)) << "the start-up routine did not end";
    return routine;
}

} // namespace startup_support
