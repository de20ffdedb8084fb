#pragma once
// Linux has no location permission: every status is granted and a request
// asks the user nothing.
#include "cutter/wifi/IPermissionService.h"

namespace cutter {

class DesktopPermissionService final : public IPermissionService {
public:
    QCoro::Task<PermissionStatus> CheckNetworkStateStatusAsync() override { co_return PermissionStatus::Granted; }
    QCoro::Task<PermissionStatus> CheckLocationWhenInUseStatusAsync() override { co_return PermissionStatus::Granted; }
    QCoro::Task<PermissionStatus> RequestLocationWhenInUseAsync() override { co_return PermissionStatus::Granted; }
};

} // namespace cutter
