#pragma once
// Whether the device can reach the cloud now. Changes arrive as IsConnectedEvent.

namespace cloud {

class IAppConnectivityService {
public:
    virtual ~IAppConnectivityService() = default;
    virtual bool IsConnected() const = 0;
};

} // namespace cloud
