#pragma once
#include <QString>

#include <memory>

namespace cutter {

class AppServiceConnection;

// What an application-service activation delivers: the service's name and
// the connection the bridge opened.
struct AppServiceTriggerDetails {
    QString Name;
    std::shared_ptr<AppServiceConnection> Connection;
};

} // namespace cutter
