#include "UpdateCheckRoutes.h"

#include "RouteTable.h"

#include <QStringList>

#include <nlohmann/json.hpp>

#include <vector>

namespace cloudtest {

namespace {

std::optional<std::vector<qint64>> parts(const QString& version) {
    std::vector<qint64> numbers;
    for (const QString& part : version.split(QLatin1Char('.'))) {
        bool ok = !part.isEmpty() && part.size() <= 9;
        for (const QChar c : part)
            ok = ok && c >= QLatin1Char('0') && c <= QLatin1Char('9');
        if (!ok)
            return std::nullopt;
        const qint64 n = part.toLongLong();
        numbers.push_back(n);
    }
    return numbers;
}

Reply check(const std::optional<AppUpdateOffer>& offer, const RequestContext& r) {
    const QString asked = r.query.queryItemValue(QStringLiteral("version"), QUrl::FullyDecoded);
    if (!UpdateCheckRoutes::CompareVersions(asked, asked))
        return Reply::BadRequest();
    if (!offer || UpdateCheckRoutes::CompareVersions(offer->versionNumber, asked).value_or(0) <= 0)
        return Reply::Status(204);
    const nlohmann::ordered_json body{{"downloadUrl", offer->downloadUrl.toStdString()},
                                      {"versionNumber", offer->versionNumber.toStdString()}};
    return Reply::Json(200, QByteArray::fromStdString(body.dump()));
}

} // namespace

std::optional<int> UpdateCheckRoutes::CompareVersions(const QString& a, const QString& b) {
    auto left = parts(a);
    auto right = parts(b);
    if (!left || !right)
        return std::nullopt;
    const std::size_t size = std::max(left->size(), right->size());
    left->resize(size, 0);
    right->resize(size, 0);
    if (*left == *right)
        return 0;
    return *left < *right ? -1 : 1;
}

void UpdateCheckRoutes::Register(RouteTable& routes, const AppUpdateOffers& offers) {
    routes.Add(Service::Download, "GET", QStringLiteral("/updatecheck/uwp/"),
               [&offers](const RequestContext& r) { return check(offers.Live(), r); });
    routes.Add(Service::Download, "GET", QStringLiteral("/qa/updatecheck/uwp/"),
               [&offers](const RequestContext& r) { return check(offers.QA(), r); });
}

} // namespace cloudtest
