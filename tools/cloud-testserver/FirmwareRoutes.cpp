#include "FirmwareRoutes.h"

#include "RouteTable.h"

#include <nlohmann/json.hpp>

namespace cloudtest {

QString FirmwareRoutes::PartPath(bool qa, int n) {
    return QStringLiteral("/firmware/%1/part%2.bin").arg(qa ? QStringLiteral("qa") : QStringLiteral("live")).arg(n);
}

namespace {

Reply check(const std::optional<FirmwareOffer>& offer, bool qa, const QString& scheme, const RequestContext& r) {
    if (!offer)
        return Reply::Status(204);
    const QString origin = scheme + QLatin1String("://") + QString::fromLatin1(r.Header("Host"));
    nlohmann::ordered_json versions = nlohmann::json::array();
    for (const QString& v : offer->versionNumbers)
        versions.push_back(v.toStdString());
    nlohmann::ordered_json urls = nlohmann::json::array();
    for (std::size_t i = 0; i < offer->parts.size(); ++i)
        urls.push_back((origin + FirmwareRoutes::PartPath(qa, int(i) + 1)).toStdString());
    nlohmann::ordered_json body{{"version_numbers", versions},
                                {"download_urls", urls},
                                {"wifi_version_number", offer->wifiVersionNumber.toStdString()},
                                {"wifi_download_url", nullptr}};
    if (!offer->wifiDownloadUrl.isEmpty())
        body["wifi_download_url"] = offer->wifiDownloadUrl.toStdString();
    return Reply::Json(200, QByteArray::fromStdString(body.dump()));
}

Reply part(const FirmwareOffers& offers, const QString& tail) {
    for (const bool qa : {false, true}) {
        const auto offer = offers.Offer(qa);
        for (std::size_t i = 0; offer && i < offer->parts.size(); ++i) {
            if (QLatin1String("/firmware/") + tail == FirmwareRoutes::PartPath(qa, int(i) + 1)) {
                Reply reply;
                reply.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/octet-stream")));
                reply.body = offer->parts[i];
                return reply;
            }
        }
    }
    return Reply::Json(404, R"({"errors":["NotFound"]})");
}

} // namespace

void FirmwareRoutes::Register(RouteTable& routes, const FirmwareOffers& offers, std::function<QString()> scheme) {
    for (const bool qa : {false, true}) {
        routes.Add(Service::Download, "GET",
                   (qa ? QStringLiteral("/qa") : QString()) + QStringLiteral("/updatecheck/pavonis/"),
                   [&offers, qa, scheme](const RequestContext& r) { return check(offers.Offer(qa), qa, scheme(), r); });
    }
    routes.Add(Service::Download, "GET", QStringLiteral("/firmware/*"),
               [&offers](const RequestContext& r) { return part(offers, r.tail); });
}

} // namespace cloudtest
