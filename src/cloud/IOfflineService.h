#pragma once
// How long the device has been out of touch with the cloud, in whole UTC days.
#include <QCoro/QCoroTask>

namespace cloud {

class IOfflineService {
public:
    virtual ~IOfflineService() = default;
    // Records an online verification (today becomes the last online day), or
    // an offline one (the count starts today unless it has started already).
    virtual QCoro::Task<> UpdateLastOnlineTime(bool connected) = 0;
    // Whole days since the last online day, 0 when none is stored; from the
    // 20th day on warns the user once per UTC day.
    virtual QCoro::Task<int> GetOfflineDaysCount() = 0;
};

} // namespace cloud
