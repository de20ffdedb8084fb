#include "cloud/connectivity/AppConnectivityService.h"

#include "cloud/connectivity/IsConnectedEvent.h"
#include "cloud/connectivity/LoopbackCloud.h"
#include "shell/events/EventAggregator.h"

namespace cloud {

AppConnectivityService::AppConnectivityService(std::shared_ptr<IConnectivitySource> source,
                                               std::shared_ptr<shell::EventAggregator> eventAggregator,
                                               CloudAddresses cloudAddresses)
    : _source(std::move(source)), _eventAggregator(std::move(eventAggregator)),
      _cloudAddresses(std::move(cloudAddresses)), _receiver(std::make_unique<QObject>()) {
    QObject::connect(_source.get(), &IConnectivitySource::ConnectivityChanged, _receiver.get(),
                     [this](NetworkAccess access) { OnConnectivityChanged(access); });
}

AppConnectivityService::~AppConnectivityService() = default;

bool AppConnectivityService::IsConnected() const {
    if (CloudOnLoopback())
        return true;
    return _source->Access() == NetworkAccess::Internet && _source->ProfileCount() > 0;
}

void AppConnectivityService::Dispose() {
    _receiver.reset();
}

void AppConnectivityService::OnConnectivityChanged(NetworkAccess access) {
    if (!_eventAggregator)
        return;
    _eventAggregator->GetEvent<IsConnectedEvent>().Publish(access == NetworkAccess::Internet || CloudOnLoopback());
}

bool AppConnectivityService::CloudOnLoopback() const {
    return _cloudAddresses && LoopbackCloud::IsLoopbackOnly(_cloudAddresses());
}

} // namespace cloud
