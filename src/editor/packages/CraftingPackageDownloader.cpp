#include "editor/packages/CraftingPackageDownloader.h"

#include "cloud/http/CloudHttpClient.h"
#include "core/IPreferences.h"
#include "editor/packages/PackageExtractor.h"
#include "shell/json/JsonRules.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QUrl>

namespace editor {

namespace {

// The update check's reply is a small JSON object.
constexpr qint64 MaxCheckReplyBytes = 64 * 1024;

struct DownloadCheckJsonObject {
    QString version_number;
    QString download_url;
};

std::optional<DownloadCheckJsonObject> ParseCheckReply(const QByteArray& body) {
    const auto json = shell::JsonRules::Parse(body);
    if (!json || !json->is_object())
        return std::nullopt;
    const auto version = shell::JsonRules::Text(*json, "version_number");
    const auto url = shell::JsonRules::Text(*json, "download_url");
    if (!version || !url)
        return std::nullopt;
    return DownloadCheckJsonObject{*version, *url};
}

} // namespace

CraftingPackageDownloader::CraftingPackageDownloader(PackageServiceContext context, CraftingPackageKind kind,
                                                     std::function<void()> onExtract)
    : m_context(std::move(context)), m_kind(std::move(kind)), m_onExtract(std::move(onExtract)),
      m_folder(QDir(m_context.localDataFolder).filePath(m_kind.folderName)) {
    QDir().mkpath(m_folder);
}

QString CraftingPackageDownloader::FormUrlForDownloadCheck(const std::optional<QString>& storedVersion) const {
    QString base = m_context.downloadBaseUrl ? m_context.downloadBaseUrl() : QString();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    base += m_context.downloadQA ? m_kind.qaCheckPath : m_kind.checkPath;
    if (!storedVersion)
        return base;
    // Percent-encoded: a version holding "&" or "#" must not add to the query.
    QString url = base + QLatin1String("?version=") + QString::fromLatin1(QUrl::toPercentEncoding(*storedVersion));
    if (m_context.preferences->Get(QString::fromLatin1(TesterPreferenceKey), false))
        url += QLatin1String("&mode=dev");
    return url;
}

std::optional<QString> CraftingPackageDownloader::GetPrefsFontVersion() const {
    if (!m_context.preferences->ContainsKey(m_kind.versionKey))
        return std::nullopt;
    return m_context.preferences->Get(m_kind.versionKey, QString());
}

void CraftingPackageDownloader::StorePrefsFontVersion(const QString& version) const {
    m_context.preferences->Set(m_kind.versionKey, version);
}

void CraftingPackageDownloader::ClearPrefsFontVersion() const { m_context.preferences->Remove(m_kind.versionKey); }

bool CraftingPackageDownloader::IsListFile(const QString& fileName) const {
    if (m_kind.listFileByEnding)
        return fileName.toLower().endsWith(m_kind.listFileName);
    return fileName == m_kind.listFileName;
}

CraftingDownloaderStages CraftingPackageDownloader::DownloadAndUpdate() const { return Run(*this); }

// A copy of the service's settings runs, so a run never points into its service.
CraftingDownloaderStages CraftingPackageDownloader::Run(CraftingPackageDownloader self) {
    // Both requests share one handler, released when the run ends whichever way.
    auto handler = std::make_shared<cloud::CloudHttpHandler>(self.m_context.http);

    cloud::CloudHttpClient checkClient(handler, nullptr, cloud::SessionHeaders::None, self.m_context.timings.updateCheck);
    cloud::HttpRequest check;
    check.url = self.FormUrlForDownloadCheck(self.GetPrefsFontVersion());
    check.maxBodyBytes = MaxCheckReplyBytes;
    const cloud::HttpReply checked = co_await checkClient.Send(check);
    if (checked.IsStatus(204)) {
        co_yield CraftingDownloaderStage::downloadNotNeeded;
        co_return;
    }
    const std::optional<DownloadCheckJsonObject> offer =
        checked.IsStatus(200) ? ParseCheckReply(checked.body) : std::nullopt;
    if (!offer) {
        qWarning().noquote() << "Package update check" << check.url << "failed:"
                             << (checked.Replied() ? QStringLiteral("status %1").arg(checked.status) : checked.error);
        co_yield CraftingDownloaderStage::errorCannotConnectToUrl;
        co_return;
    }

    co_yield CraftingDownloaderStage::downloadNeeded;

    // The body goes to a file beside the folder, never whole into memory.
    const QFileInfo folder(self.m_folder);
    QTemporaryFile package(folder.absolutePath() + QLatin1String("/.") + folder.fileName() +
                           QLatin1String("-package-XXXXXX.zip"));
    bool fetched = false;
    if (package.open()) {
        cloud::CloudHttpClient packageClient(handler, nullptr, cloud::SessionHeaders::None,
                                             self.m_context.timings.package);
        cloud::HttpRequest request;
        request.url = offer->download_url;
        request.sink = &package;
        request.maxBodyBytes = self.m_context.limits.maxTotalBytes;
        const cloud::HttpReply got = co_await packageClient.Send(request);
        fetched = got.Replied() && package.flush();
        if (!fetched)
            qWarning().noquote() << "Package request" << request.url << "failed:" << got.error;
    }
    if (!fetched) {
        co_yield CraftingDownloaderStage::errorCannotConnectToUrl;
        self.ClearPrefsFontVersion();
        co_yield CraftingDownloaderStage::downloadAndInstallFailed;
        co_return;
    }

    if (self.m_onExtract)
        self.m_onExtract();
    const ExtractResult extracted = PackageExtractor::Extract(
        package.fileName(), self.m_folder, [&self](const QString& name) { return self.IsListFile(name); },
        self.m_context.limits);
    if (self.m_onExtract)
        self.m_onExtract();
    if (!extracted.installed) {
        qWarning().noquote() << "Installing the package from" << offer->download_url << "failed:" << extracted.error;
        self.ClearPrefsFontVersion();
        co_yield CraftingDownloaderStage::downloadAndInstallFailed;
        co_return;
    }
    self.StorePrefsFontVersion(offer->version_number);
    co_yield CraftingDownloaderStage::downloadAndInstallSucceeded;
}

} // namespace editor
