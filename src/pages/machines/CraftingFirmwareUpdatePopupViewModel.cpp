#include "CraftingFirmwareUpdatePopupViewModel.h"

#include "MachinePopups.h"

#include "cloud/http/CloudHttpClient.h"
#include "core/IPreferences.h"
#include "cutter/ICutterConnection.h"
#include "cutter/Utilities.h"
#include "cutter/legacy/CutterConnectionExtensions2.h"
#include "cutter/tcp/CutterConnectionFactory.h"
#include "cutter/usb/IPavonisUsbFactory.h"
#include "editor/packages/CraftingPackageDownloader.h"
#include "shell/II18n.h"
#include "shell/dialogs/IPageDialogService.h"
#include "shell/json/JsonRules.h"
#include "shell/localisation/II18nExtensions.h"
#include "shell/navigation/INavigationService.h"
#include "shell/viewmodels/ClickHandler.h"
#include "shell/viewmodels/FireAndForget.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QSaveFile>
#include <QTimer>
#include <QUrl>

namespace pages {

using cutter::CraftingMachinesInfoStatus;
using cutter::CraftingMachinesInfoType;
using editor::CraftingDownloaderStage;
using Self = CraftingFirmwareUpdatePopupViewModel;

namespace {

// The check's reply is a small JSON record.
constexpr qint64 MaxCheckReplyBytes = 1 << 20;

// The Wi-Fi module's address goes into a cutter command: only an https
// address of printable ASCII without the command's end mark.
bool IsSafeWifiFirmwareUrl(const QString& url) {
    if (!url.startsWith(QLatin1String("https://")))
        return false;
    for (const QChar c : url) {
        if (c.unicode() < 0x21 || c.unicode() > 0x7E || c == QLatin1Char(';'))
            return false;
    }
    const QUrl parsed(url, QUrl::StrictMode);
    return parsed.isValid() && !parsed.host().isEmpty();
}

struct DownloadCheckJsonObject {
    std::optional<QStringList> download_urls;
    std::optional<QString> wifi_download_url;
};

// None when the reply is not the record (or names an unsafe Wi-Fi address).
std::optional<DownloadCheckJsonObject> ParseCheckReply(const QByteArray& body) {
    const auto json = shell::JsonRules::Parse(body);
    if (!json || !json->is_object())
        return std::nullopt;
    DownloadCheckJsonObject reply;
    if (const nlohmann::json* urls = shell::JsonRules::Member(*json, "download_urls"); urls && !urls->is_null()) {
        if (!urls->is_array())
            return std::nullopt;
        QStringList list;
        for (const auto& url : *urls) {
            if (!url.is_string())
                return std::nullopt;
            list << QString::fromStdString(url.get<std::string>());
        }
        reply.download_urls = list;
    }
    if (const nlohmann::json* wifi = shell::JsonRules::Member(*json, "wifi_download_url"); wifi && !wifi->is_null()) {
        if (!wifi->is_string())
            return std::nullopt;
        reply.wifi_download_url = QString::fromStdString(wifi->get<std::string>());
        if (!IsSafeWifiFirmwareUrl(*reply.wifi_download_url))
            return std::nullopt;
    }
    return reply;
}

} // namespace

Self::CraftingFirmwareUpdatePopupViewModel(CraftingFirmwareUpdateServices services, QObject* parent)
    : ViewModelBaseEx(services.analytics, *services.navigation,
                      services.clicks ? *services.clicks : shell::ClickHandler::Instance(), parent),
      m_services(std::move(services)),
      m_clicks(m_services.clicks ? *m_services.clicks : shell::ClickHandler::Instance()),
      m_workingFolder(QDir(m_services.download.localDataFolder).filePath(QString::fromLatin1(WorkingFolderName))) {
    QDir().mkpath(m_workingFolder);
    m_btnCancelText = Text("emb_btn_cancel");
    m_btnApplyText = Text("crafting_firmware_ug_now");
}

Self::~CraftingFirmwareUpdatePopupViewModel() { CloseOpenConnections(); }

QString Self::Text(const char* key) const {
    return shell::II18nExtensions::GetString2(*m_services.i18n, QString::fromLatin1(key));
}

QString Self::TextOK() const { return Text("emb_btn_ok"); }

void Self::SetInformationText(const QString& value) {
    SetProperty(m_informationText, value, &Self::InformationTextChanged);
}

void Self::SetBtnApplyText(const QString& value) { SetProperty(m_btnApplyText, value, &Self::BtnApplyTextChanged); }

void Self::SetShowFirmwareUpdateConfirmButton(bool value) {
    SetProperty(m_showConfirm, value, &Self::ShowFirmwareUpdateConfirmButtonChanged);
}

std::optional<QString> Self::Info(CraftingMachinesInfoType type) const {
    if (!m_collected || !m_collected->second)
        return std::nullopt;
    return cutter::FindInfo(*m_collected->second, type);
}

void Self::Initialize(const shell::NavigationParameters& parameters) {
    ViewModelBaseEx::Initialize(parameters);
    SetInformationText(Text("crafting_machine_info_label_status_please_wait") + QChar(0x2026));
    CollectMachineLater(this, parameters, [this](cutter::CraftingMachinesItemPtr machine) { return CollectInfo(std::move(machine)); });
}

QCoro::Task<> Self::CollectInfo(cutter::CraftingMachinesItemPtr item) {
    const QPointer<Self> self(this);
    if (!m_services.machines)
        co_return;
    auto collected = co_await m_services.machines->CollectMachineInfo(std::move(item));
    if (!self)
        co_return;
    m_collected = std::move(collected);
    if (m_collected->first == CraftingMachinesInfoStatus::errorCannotConnect) {
        SetInformationText(Text("crafting_machine_info_label_status_not_connected"));
        co_return;
    }
    SetInformationText(Text("crafting_firmware_ug_determine_version"));
    const auto software = Info(CraftingMachinesInfoType::softwareVersion);
    const auto hardware = Info(CraftingMachinesInfoType::hardwareVersion);
    const auto wifi = Info(CraftingMachinesInfoType::wifiFirmwareVersion);
    if (!software || !hardware || !wifi) {
        // Without all three versions no check can be asked for: say so rather than wait for good.
        SetInformationText(Text("crafting_firmware_ug_error"));
        co_return;
    }
    const CraftingDownloaderStage stage = co_await CheckForUpdates(*software, *hardware, *wifi);
    if (!self)
        co_return;
    switch (stage) {
    case CraftingDownloaderStage::errorCannotConnectToUrl:
        SetInformationText(Text("crafting_firmware_ug_error"));
        break;
    case CraftingDownloaderStage::downloadNotNeeded:
        SetInformationText(Text("crafting_firmware_ug_none_available"));
        break;
    case CraftingDownloaderStage::downloadNeeded: {
        m_stage = FirmwareUpgradeStatus::UpgradeAvailable;
        SetShowFirmwareUpdateConfirmButton(true);
        QString text = Text("crafting_firmware_ug_available");
        if (const int parts = FindFirmwareUpdatePartCount(); parts > 1)
            text += QLatin1Char(' ') + shell::II18nExtensions::GetStringFormat(
                                           *m_services.i18n, shell::LanguageKeys::crafting_firmware_ug_applied_in_n_parts,
                                           QStringLiteral("This will be applied in {0} parts."), {parts});
        SetInformationText(text);
        break;
    }
    default:
        break;
    }
}

QString Self::FormUrlForDownloadCheck(const std::optional<QString>& softwareVersion,
                                      const std::optional<QString>& hardwareVersion,
                                      const std::optional<QString>& wifiVersion) const {
    const auto& download = m_services.download;
    QString url = download.downloadBaseUrl ? download.downloadBaseUrl() : QString();
    while (url.endsWith(QLatin1Char('/')))
        url.chop(1);
    url += download.downloadQA ? QLatin1String("/qa/updatecheck/pavonis/") : QLatin1String("/updatecheck/pavonis/");
    bool first = true;
    auto append = [&](const char* name, const QString& value) {
        url += QLatin1Char(first ? '?' : '&') + QLatin1String(name) + QLatin1Char('=') +
               QString::fromLatin1(QUrl::toPercentEncoding(value));
        first = false;
    };
    if (softwareVersion)
        append("SVER", *softwareVersion);
    if (hardwareVersion)
        append("HVER", *hardwareVersion);
    if (wifiVersion)
        append("WVER", *wifiVersion);
    if (download.preferences &&
        download.preferences->Get(QString::fromLatin1(editor::CraftingPackageDownloader::TesterPreferenceKey), false))
        append("mode", QStringLiteral("dev"));
    return url;
}

QCoro::Task<CraftingDownloaderStage> Self::CheckForUpdates(QString softwareVersion, QString hardwareVersion,
                                                           QString wifiVersion) {
    const QPointer<Self> self(this);
    auto handler = std::make_shared<cloud::CloudHttpHandler>(m_services.download.http);
    cloud::CloudHttpClient client(handler, nullptr, cloud::SessionHeaders::None,
                                  m_services.download.timings.updateCheck);
    cloud::HttpRequest request;
    request.url = FormUrlForDownloadCheck(softwareVersion, hardwareVersion, wifiVersion);
    request.maxBodyBytes = MaxCheckReplyBytes;
    const cloud::HttpReply reply = co_await client.Send(request);
    if (!self)
        co_return CraftingDownloaderStage::errorCannotConnectToUrl;
    if (reply.IsStatus(204))
        co_return CraftingDownloaderStage::downloadNotNeeded;
    const auto offer = reply.IsStatus(200) ? ParseCheckReply(reply.body) : std::nullopt;
    if (!offer)
        co_return CraftingDownloaderStage::errorCannotConnectToUrl;
    m_mainFirmwareDownloadUrls = offer->download_urls;
    m_wifiFirmwareDownloadUrl = offer->wifi_download_url;
    co_return CraftingDownloaderStage::downloadNeeded;
}

int Self::FindFirmwareUpdatePartCount() const {
    return int(m_mainFirmwareDownloadUrls ? m_mainFirmwareDownloadUrls->size() : 0) + (m_wifiFirmwareDownloadUrl ? 1 : 0);
}

// Each part is written beside its final name and renamed over it only when it
// arrived whole with a success status, and only then listed; one failed part
// fails the download, so the cutter never gets a stale or partial file.
QCoro::Task<CraftingDownloaderStage> Self::DownloadUpdates() {
    const QPointer<Self> self(this);
    m_savedPartFileNames.clear();
    const QStringList urls = m_mainFirmwareDownloadUrls.value_or(QStringList());
    auto handler = std::make_shared<cloud::CloudHttpHandler>(m_services.download.http);
    cloud::CloudHttpClient client(handler, nullptr, cloud::SessionHeaders::None, m_services.download.timings.package);
    const qint64 maxBytes = m_services.download.limits.maxTotalBytes;
    QStringList saved;
    for (int i = 0; i < urls.size(); ++i) {
        const QString fileName = QStringLiteral("firmware_part%1.bin").arg(i + 1);
        QSaveFile file(QDir(m_workingFolder).filePath(fileName));
        if (!file.open(QIODevice::WriteOnly))
            co_return CraftingDownloaderStage::downloadAndInstallFailed;
        cloud::HttpRequest request;
        request.url = urls[i];
        request.sink = &file;
        request.maxBodyBytes = maxBytes;
        const cloud::HttpReply reply = co_await client.Send(request);
        if (!self)
            co_return CraftingDownloaderStage::downloadAndInstallFailed;
        if (!reply.Replied()) {
            qWarning().noquote() << "Firmware part" << request.url << "failed:" << reply.error;
            co_return CraftingDownloaderStage::errorCannotConnectToUrl;
        }
        if (!reply.IsSuccessStatus() || file.pos() == 0 || !file.commit()) {
            qWarning().noquote() << "Firmware part" << request.url << "not saved: status" << reply.status
                                 << file.errorString();
            co_return CraftingDownloaderStage::downloadAndInstallFailed;
        }
        saved << fileName;
    }
    m_savedPartFileNames = saved;
    co_return CraftingDownloaderStage::downloadAndInstallSucceeded;
}

QCoro::Task<> Self::FirmwareUpdateConfirmButtonCliked() {
    const QPointer<Self> self(this);
    if (!m_collected || m_collected->first == CraftingMachinesInfoStatus::errorCannotConnect)
        co_return;
    if (m_stage == FirmwareUpgradeStatus::UpgradeAvailable) {
        m_stage = FirmwareUpgradeStatus::UpgradeInProgress;
        m_partsToApply = FindFirmwareUpdatePartCount();
        m_partsApplied = 0;
        if (m_mainFirmwareDownloadUrls && !m_mainFirmwareDownloadUrls->isEmpty()) {
            SetShowFirmwareUpdateConfirmButton(false);
            SetInformationText(Text("crafting_firmware_ug_downloading"));
            const CraftingDownloaderStage stage = co_await DownloadUpdates();
            if (!self)
                co_return;
            if (stage != CraftingDownloaderStage::downloadAndInstallSucceeded) {
                SetInformationText(Text("crafting_firmware_ug_error"));
                co_return;
            }
            SetInformationText(Text("crafting_firmware_ug_installing"));
        }
    }
    if (m_stage == FirmwareUpgradeStatus::UpgradeInProgress) {
        co_await ApplyNextPart();
        co_return;
    }
    if (m_stage == FirmwareUpgradeStatus::UpgradeComplete) {
        CloseLastOpenConnection();
        CloseMachinePopup(m_services.navigation);
    }
}

QCoro::Task<> Self::ApplyNextPart() {
    const QPointer<Self> self(this);
    const bool overWifi = Info(CraftingMachinesInfoType::is_wifi) == QStringLiteral("1");
    const bool overUsb = !overWifi && Info(CraftingMachinesInfoType::is_usb) == QStringLiteral("1");
    const bool wifiModuleFirst = m_wifiFirmwareDownloadUrl && m_partsApplied == 0;
    const bool mainPart = !wifiModuleFirst && m_mainFirmwareDownloadUrls && !m_mainFirmwareDownloadUrls->isEmpty();
    std::optional<QString> address;
    if (overWifi) {
        address = Info(CraftingMachinesInfoType::best_ip_address).value_or(QString());
        if ((wifiModuleFirst || mainPart) && !cutter::Utilities::ValidateIPv4(*address)) {
            // No part can reach this machine: say so and leave only Cancel.
            SetShowFirmwareUpdateConfirmButton(false);
            SetInformationText(Text("crafting_firmware_ug_error"));
            co_return;
        }
    }
    bool result = false;
    if ((wifiModuleFirst || mainPart) && (overWifi || overUsb)) {
        ++m_partsApplied;
        SetShowFirmwareUpdateConfirmButton(false);
        if (wifiModuleFirst) {
            result = co_await ApplyWiFiFirmware(address, *m_wifiFirmwareDownloadUrl);
        } else {
            const int index = m_partsApplied - 1 - (m_wifiFirmwareDownloadUrl ? 1 : 0);
            result = co_await ApplyMachineFirmwareUpdatesFileAsync(m_savedPartFileNames.value(index), address);
        }
        if (!self)
            co_return;
        SetBtnApplyText(TextOK());
        SetShowFirmwareUpdateConfirmButton(true);
    }
    if (result) {
        m_stage = m_partsApplied >= m_partsToApply ? FirmwareUpgradeStatus::UpgradeComplete
                                                   : FirmwareUpgradeStatus::UpgradeInProgress;
    } else {
        SetInformationText(Text("crafting_firmware_ug_error"));
        m_stage = FirmwareUpgradeStatus::UpgradeAvailable;
    }
}

void Self::SetPartText(bool wifiModule) {
    const QString heading =
        m_partsToApply > 1
            ? shell::II18nExtensions::GetStringFormat(*m_services.i18n,
                                                      shell::LanguageKeys::crafting_firmware_ug_applying_update_part_n_of_m,
                                                      QStringLiteral("Applying update part {0} of {1}"),
                                                      {m_partsApplied, m_partsToApply})
            : Text("crafting_firmware_ug_applying_update");
    const QString nl = QStringLiteral("\r\n");
    SetInformationText(heading + nl + nl +
                       Text(wifiModule ? "crafting_firmware_ug_instruction_message_1"
                                       : "crafting_firmware_ug_instruction_message_2") +
                       nl + Text("crafting_firmware_ug_click_ok_after_reboot") + nl + nl +
                       Text("crafting_firmware_ug_instruction_message_sleep"));
}

QCoro::Task<bool> Self::ApplyWiFiFirmware(std::optional<QString> craftMachineIp, QString wifiFirmwareDownloadUrl) {
    SetPartText(true);
    std::shared_ptr<cutter::ICutterConnection> connection;
    if (craftMachineIp)
        connection = co_await cutter::CutterConnectionFactory::MakeTCPIPConnection(*craftMachineIp, 2000);
    else if (m_services.usb)
        connection = co_await m_services.usb->CreateConnection();
    if (!connection)
        co_return false;
    const bool sent = co_await cutter::CutterConnectionExtensions2::SendCommandNoResponseAsync(
        connection, cutter::NetworkUtilities::KestrelCommandNoReply::UpWiFi, wifiFirmwareDownloadUrl);
    connection->Close();
    co_return sent;
}

QCoro::Task<bool> Self::ApplyMachineFirmwareUpdatesFileAsync(QString filename, std::optional<QString> craftMachineIp) {
    SetPartText(false);
    if (craftMachineIp)
        co_return co_await ApplyFirmwareUpdatesViaWiFi(*craftMachineIp, filename);
    co_return co_await ApplyFirmwareUpdatesViaUSB(filename);
}

QCoro::Task<bool> Self::ApplyFirmwareUpdatesViaWiFi(QString craftMathineIp, QString filename) {
    const QPointer<Self> self(this);
    CloseLastOpenConnection();
    const QString path = QDir(m_workingFolder).filePath(filename);
    auto connection = co_await cutter::CutterConnectionFactory::MakeTCPIPConnection(craftMathineIp, 2000);
    if (!self) {
        connection->Close();
        co_return false;
    }
    m_openConnections.push_back(connection);
    co_return co_await SendFirmwareContentToCutter(path, connection);
}

QCoro::Task<bool> Self::ApplyFirmwareUpdatesViaUSB(QString filename) {
    const QString path = QDir(m_workingFolder).filePath(filename);
    if (!m_services.usb)
        co_return false;
    auto connection = co_await m_services.usb->CreateConnection();
    if (!connection)
        co_return false;
    const bool sent = co_await SendFirmwareContentToCutter(path, connection);
    // The bridge takes one open device at a time: the next part opens it again.
    connection->Close();
    co_return sent;
}

QCoro::Task<bool> Self::SendFirmwareContentToCutter(QString firmwareFilePath,
                                                    std::shared_ptr<cutter::ICutterConnection> con) {
    QByteArray bytes;
    {
        QFile file(firmwareFilePath);
        if (firmwareFilePath.isEmpty() || !file.open(QIODevice::ReadOnly))
            co_return false;
        bytes = file.readAll();
        if (file.error() != QFileDevice::NoError)
            co_return false;
    }
    co_return co_await SendFirmwareBytesToCutter(std::move(bytes), std::move(con));
}

QCoro::Task<bool> Self::SendFirmwareBytesToCutter(QByteArray firmwareBytes,
                                                  std::shared_ptr<cutter::ICutterConnection> con) {
    if (firmwareBytes.isEmpty())
        co_return true;
    const QPointer<Self> self(this);
    const bool sent = co_await con->SendBytes(std::move(firmwareBytes), SendTimeoutMs);
    if (sent || !self)
        co_return sent;
    if (auto dialogs = m_services.dialogs)
        co_await dialogs->DisplayAlertAsync(Text("dialog_error_title"), Text("crafting_project_send_machine_error"),
                                            TextOK());
    co_return false;
}

void Self::CloseLastOpenConnection() {
    if (m_openConnections.empty())
        return;
    const auto last = m_openConnections.back();
    if (last)
        last->Close();
    m_openConnections.erase(std::find(m_openConnections.begin(), m_openConnections.end(), last));
}

void Self::CloseOpenConnections() {
    while (!m_openConnections.empty())
        CloseLastOpenConnection();
}

void Self::FirmwareUpdateConfirmCommand() { shell::FireAndForgetSafeAsync(FirmwareUpdateConfirmButtonCliked()); }

void Self::FirmwareCancelCommand() {
    // Nothing else would close the link the last part went over.
    CloseOpenConnections();
    CloseMachinePopup(m_services.navigation);
}

void Self::PopupHelpCommand() { shell::FireAndForgetSafeAsync(OnHelp(QString::fromLatin1(HelpTopic))); }

QCoro::Task<> Self::OnHelp(QVariant) {
    return ShowPopupHelpTopic(this, m_clicks, *m_services.navigation, QString::fromLatin1(HelpTopic));
}

} // namespace pages
