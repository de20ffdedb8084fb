#pragma once
// The firmware update popup: collects the chosen cutter's versions, asks the
// download service whether newer firmware exists, downloads its parts on the
// first press of the confirm button and hands them to the cutter one part per
// press, the Wi-Fi module's first (the cutter fetches that one itself).
#include "cutter/machines/ICraftingMachinesService.h"
#include "editor/packages/CraftingDownloaderStage.h"
#include "editor/packages/PackageServiceContext.h"
#include "shell/viewmodels/ViewModelBaseEx.h"

#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>
#include <vector>

namespace core {
class IPreferences;
}
namespace cutter {
class ICutterConnection;
class IPavonisUsbFactory;
} // namespace cutter
namespace shell {
class II18n;
class IPageDialogService;
} // namespace shell

namespace pages {

struct CraftingFirmwareUpdateServices {
    std::shared_ptr<shell::INavigationService> navigation;
    std::shared_ptr<shell::IPageDialogService> dialogs;
    std::shared_ptr<shell::IAnalytics> analytics;
    std::shared_ptr<cutter::ICraftingMachinesService> machines;
    std::shared_ptr<shell::II18n> i18n;
    std::shared_ptr<cutter::IPavonisUsbFactory> usb;
    // The download host, the local data folder, the test switches and the
    // time limits (updateCheck for the check, package for each part).
    editor::PackageServiceContext download;
    shell::ClickHandler* clicks = nullptr;
};

class CraftingFirmwareUpdatePopupViewModel : public shell::ViewModelBaseEx {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by navigation")
    Q_PROPERTY(QString InformationText READ InformationText NOTIFY InformationTextChanged)
    Q_PROPERTY(QString BtnCancelText READ BtnCancelText NOTIFY BtnCancelTextChanged)
    Q_PROPERTY(QString BtnApplyText READ BtnApplyText NOTIFY BtnApplyTextChanged)
    Q_PROPERTY(bool ShowFirmwareUpdateConfirmButton READ ShowFirmwareUpdateConfirmButton NOTIFY
                   ShowFirmwareUpdateConfirmButtonChanged)
public:
    enum class FirmwareUpgradeStatus { Unchecked = 0, UpgradeAvailable = 1, UpgradeInProgress = 2, UpgradeComplete = 3 };
    static constexpr const char* HelpTopic = "helpid_crafting_machine_crafting_firmware_update_popup";
    static constexpr const char* WorkingFolderName = "firmware-update";
    // A part's bytes go to the cutter in one write bounded by this.
    static constexpr int SendTimeoutMs = 2'000'000;

    explicit CraftingFirmwareUpdatePopupViewModel(CraftingFirmwareUpdateServices services, QObject* parent = nullptr);
    ~CraftingFirmwareUpdatePopupViewModel() override;

    void Initialize(const shell::NavigationParameters& parameters) override;
    QCoro::Task<> CollectInfo(cutter::CraftingMachinesItemPtr item);

    QString InformationText() const { return m_informationText; }
    QString BtnCancelText() const { return m_btnCancelText; }
    QString BtnApplyText() const { return m_btnApplyText; }
    bool ShowFirmwareUpdateConfirmButton() const { return m_showConfirm; }
    QString TextOK() const;
    FirmwareUpgradeStatus Stage() const { return m_stage; }
    const QString& WorkingFolder() const { return m_workingFolder; }
    const QStringList& SavedPartFileNames() const { return m_savedPartFileNames; }
    int PartsApplied() const { return m_partsApplied; }
    int OpenConnectionCount() const { return int(m_openConnections.size()); }

    QString FormUrlForDownloadCheck(const std::optional<QString>& softwareVersion,
                                    const std::optional<QString>& hardwareVersion,
                                    const std::optional<QString>& wifiVersion) const;
    QCoro::Task<editor::CraftingDownloaderStage> CheckForUpdates(QString softwareVersion, QString hardwareVersion,
                                                                 QString wifiVersion);
    int FindFirmwareUpdatePartCount() const;
    QCoro::Task<editor::CraftingDownloaderStage> DownloadUpdates();
    // The confirm button's work, awaited whole.
    QCoro::Task<> FirmwareUpdateConfirmButtonCliked();
    void CloseLastOpenConnection();

    // ---- commands ----
    Q_INVOKABLE void FirmwareUpdateConfirmCommand();
    Q_INVOKABLE void FirmwareCancelCommand();
    Q_INVOKABLE void PopupHelpCommand();
    QCoro::Task<> OnHelp(QVariant helpViewID) override;

signals:
    void InformationTextChanged();
    void BtnCancelTextChanged();
    void BtnApplyTextChanged();
    void ShowFirmwareUpdateConfirmButtonChanged();

private:
    QString Text(const char* key) const;
    void SetInformationText(const QString& value);
    void SetBtnApplyText(const QString& value);
    void SetShowFirmwareUpdateConfirmButton(bool value);
    std::optional<QString> Info(cutter::CraftingMachinesInfoType type) const;

    // ---- handing over (one part per press) ----
    QCoro::Task<> ApplyNextPart();
    QCoro::Task<bool> ApplyWiFiFirmware(std::optional<QString> craftMachineIp, QString wifiFirmwareDownloadUrl);
    QCoro::Task<bool> ApplyMachineFirmwareUpdatesFileAsync(QString filename, std::optional<QString> craftMachineIp);
    QCoro::Task<bool> ApplyFirmwareUpdatesViaWiFi(QString craftMathineIp, QString filename);
    QCoro::Task<bool> ApplyFirmwareUpdatesViaUSB(QString filename);
    QCoro::Task<bool> SendFirmwareContentToCutter(QString firmwareFilePath, std::shared_ptr<cutter::ICutterConnection> con);
    QCoro::Task<bool> SendFirmwareBytesToCutter(QByteArray firmwareBytes, std::shared_ptr<cutter::ICutterConnection> con);
    void SetPartText(bool wifiModule);
    void CloseOpenConnections();

    CraftingFirmwareUpdateServices m_services;
    shell::ClickHandler& m_clicks;
    std::optional<cutter::ICraftingMachinesService::InfoResult> m_collected;
    QString m_workingFolder;
    QStringList m_savedPartFileNames;
    std::optional<QStringList> m_mainFirmwareDownloadUrls;
    std::optional<QString> m_wifiFirmwareDownloadUrl;
    std::vector<std::shared_ptr<cutter::ICutterConnection>> m_openConnections;
    FirmwareUpgradeStatus m_stage = FirmwareUpgradeStatus::Unchecked;
    int m_partsToApply = 0;
    int m_partsApplied = 0;
    QString m_informationText;
    QString m_btnCancelText;
    QString m_btnApplyText;
    bool m_showConfirm = false;
};

} // namespace pages
