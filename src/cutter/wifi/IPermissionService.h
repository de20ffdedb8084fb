#pragma once
// The device's permissions that reading Wi-Fi network names needs: the
// network state and the location while the application is in use.
#include <QCoro/QCoroTask>

namespace cutter {

enum class PermissionStatus { Unknown, Denied, Granted };

class IPermissionService {
public:
    virtual ~IPermissionService() = default;
    virtual QCoro::Task<PermissionStatus> CheckNetworkStateStatusAsync() = 0;
    virtual QCoro::Task<PermissionStatus> CheckLocationWhenInUseStatusAsync() = 0;
    // Asks the user; the answer is read again through the status query.
    virtual QCoro::Task<PermissionStatus> RequestLocationWhenInUseAsync() = 0;
};

} // namespace cutter
