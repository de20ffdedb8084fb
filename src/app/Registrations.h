#pragma once
// The composition root's registrations: the platform head's services first,
// then the shared ones, in the order of registration.
#include <QDBusConnection>
#include <QString>

namespace cutter {
class AppServiceActivation;
}

namespace shell {
class ServiceRegistry;
}

namespace app {

struct PlatformContext {
    cutter::AppServiceActivation* activation = nullptr;
    QString settingsFile;  // empty: the user's own preferences
    QDBusConnection systemBus = QDBusConnection::systemBus();
    // The keyring item that holds the secure storage.
    QString keyringService = QStringLiteral("Stitchwork");
    // The project store's root; empty: the user's local application data folder.
    QString localDataFolder;
};

void RegisterPlatformTypes(shell::ServiceRegistry& registry, const PlatformContext& context);
void RegisterTypes(shell::ServiceRegistry& registry, const PlatformContext& context);

} // namespace app
