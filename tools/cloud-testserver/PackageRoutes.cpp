#include "PackageRoutes.h"

#include "PackageShelf.h"
#include "RouteTable.h"

#include <nlohmann/json.hpp>

namespace cloudtest {

namespace {

const QStringList Kinds{QStringLiteral("cfonts"), QStringLiteral("csamples")};

Reply check(const PackageShelf& packages, const QString& kind, const RequestContext& request) {
    const auto latest = packages.Latest(kind);
    const QUrlQuery& query = request.query;
    if (!latest || (query.hasQueryItem(QStringLiteral("version")) &&
                    query.queryItemValue(QStringLiteral("version"), QUrl::FullyDecoded) == latest->version))
        return Reply::Status(204);
    const QString url = packages.Scheme() + QLatin1String("://") + QString::fromLatin1(request.Header("Host")) +
                        QLatin1String("/packages/") + PackageShelf::FileName(kind, latest->version);
    const nlohmann::ordered_json body{{"version_number", latest->version.toStdString()},
                                      {"download_url", url.toStdString()}};
    return Reply::Json(200, QByteArray::fromStdString(body.dump()));
}

} // namespace

void PackageRoutes::Register(RouteTable& routes, PackageShelf& packages) {
    for (const QString& kind : Kinds) {
        for (const QString& prefix : {QString(), QStringLiteral("/qa")}) {
            routes.Add(Service::Download, "GET", prefix + QLatin1String("/updatecheck/") + kind + QLatin1Char('/'),
                       [&packages, kind](const RequestContext& r) { return check(packages, kind, r); });
        }
    }
    routes.Add(Service::Download, "GET", QStringLiteral("/packages/*"), [&packages](const RequestContext& r) {
        for (const QString& kind : Kinds) {
            const auto latest = packages.Latest(kind);
            if (latest && r.tail == kind + QLatin1Char('-') + latest->version + QLatin1String(".zip")) {
                Reply reply;
                reply.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/zip")));
                reply.body = latest->zip;
                return reply;
            }
        }
        return Reply::Json(404, R"({"errors":["NotFound"]})");
    });
}

} // namespace cloudtest
