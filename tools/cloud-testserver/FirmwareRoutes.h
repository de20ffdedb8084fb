#pragma once
// The download service's firmware update check ("/updatecheck/pavonis/", and
// "/qa/updatecheck/pavonis/" for testers) and the firmware part files it
// offers ("/firmware/<live|qa>/part<n>.bin"). No offer answers 204; an offer
// answers 200 whatever versions are asked about. Errors and garbled replies
// come from fault scripts.
#include "LiveAndQaOffers.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace cloudtest {

class RouteTable;

struct FirmwareOffer {
    QStringList versionNumbers;
    // The main parts, in the order they are applied.
    std::vector<QByteArray> parts;
    QString wifiVersionNumber;
    // Empty: the offer has no Wi-Fi module firmware (null in the reply).
    QString wifiDownloadUrl;
};

using FirmwareOffers = LiveAndQaOffers<FirmwareOffer>;

namespace FirmwareRoutes {
void Register(RouteTable& routes, const FirmwareOffers& offers, std::function<QString()> scheme);
// "/firmware/live/part1.bin": where part n (from 1) of an offer is served.
QString PartPath(bool qa, int n);
} // namespace FirmwareRoutes

} // namespace cloudtest
