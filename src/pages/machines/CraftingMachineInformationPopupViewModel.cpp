#include "CraftingMachineInformationPopupViewModel.h"

#include "MachinePopups.h"

#include "shell/II18n.h"
#include "shell/navigation/INavigationService.h"
#include "shell/viewmodels/FireAndForget.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>

namespace pages {

using cutter::CraftingMachinesInfoStatus;
using cutter::CraftingMachinesInfoType;

namespace {

// The lines of the information text, in the order shown.
struct InfoLine {
    CraftingMachinesInfoType type;
    const char* label;
    const char* fixedValue; // shown instead of the stored value
};
constexpr InfoLine kInfoLines[] = {
    {CraftingMachinesInfoType::best_ip_address, "crafting_machine_info_label_ip_address", nullptr},
    {CraftingMachinesInfoType::macAddress, "crafting_machine_info_label_mac_address", nullptr},
    {CraftingMachinesInfoType::is_usb, "crafting_machine_info_label_connection_method",
     "crafting_machine_info_label_connection_method_usb"},
    {CraftingMachinesInfoType::is_wifi, "crafting_machine_info_label_connection_method",
     "crafting_machine_info_label_connection_method_wifi"},
    {CraftingMachinesInfoType::machineName, "crafting_machine_info_label_machine_name", nullptr},
    {CraftingMachinesInfoType::firmwareUpgradeID, "crafting_machine_info_label_firmware_upgrade_id", nullptr},
    {CraftingMachinesInfoType::machinePID, "crafting_machine_info_label_machine_pid", nullptr},
    {CraftingMachinesInfoType::softwareVersion, "crafting_machine_info_label_firmware_version", nullptr},
    {CraftingMachinesInfoType::hardwareVersion, "crafting_machine_info_label_hardware_version", nullptr},
    {CraftingMachinesInfoType::wifiFirmwareVersion, "crafting_machine_info_label_wifi_version", nullptr},
};

} // namespace

CraftingMachineInformationPopupViewModel::CraftingMachineInformationPopupViewModel(
    std::shared_ptr<shell::INavigationService> navigation, std::shared_ptr<shell::IAnalytics> analytics,
    std::shared_ptr<cutter::ICraftingMachinesService> machines, std::shared_ptr<shell::II18n> i18n,
    shell::ClickHandler& clicks, QObject* parent)
    : ViewModelBaseEx(std::move(analytics), *navigation, clicks, parent), m_navigation(std::move(navigation)),
      m_machines(std::move(machines)), m_i18n(std::move(i18n)), m_clicks(clicks) {}

CraftingMachineInformationPopupViewModel::~CraftingMachineInformationPopupViewModel() = default;

QString CraftingMachineInformationPopupViewModel::Label(const char* key) const {
    return m_i18n->GetString(QString::fromLatin1(key));
}

QString CraftingMachineInformationPopupViewModel::PleaseWaitEllipsis() const {
    return Label("crafting_machine_info_label_status_please_wait") + QChar(0x2026);
}

void CraftingMachineInformationPopupViewModel::SetInformationText(const QString& value) {
    SetProperty(m_informationText, value, &CraftingMachineInformationPopupViewModel::InformationTextChanged);
}

void CraftingMachineInformationPopupViewModel::SetIsCopyToClipboardEnabled(bool value) {
    SetProperty(m_isCopyToClipboardEnabled, value,
                &CraftingMachineInformationPopupViewModel::IsCopyToClipboardEnabledChanged);
}

void CraftingMachineInformationPopupViewModel::Initialize(const shell::NavigationParameters& parameters) {
    ViewModelBaseEx::Initialize(parameters);
    SetInformationText(PleaseWaitEllipsis());
    CollectMachineLater(this, parameters, [this](cutter::CraftingMachinesItemPtr machine) { return CollectInfo(std::move(machine)); });
}

QCoro::Task<> CraftingMachineInformationPopupViewModel::CollectInfo(cutter::CraftingMachinesItemPtr item) {
    const QPointer<CraftingMachineInformationPopupViewModel> self(this);
    if (!m_machines)
        co_return;
    auto collected = co_await m_machines->CollectMachineInfo(std::move(item));
    if (!self)
        co_return; // the popup closed meanwhile
    m_collected = std::move(collected);
    SetInformationText(FormInfoText());
    SetIsCopyToClipboardEnabled(InformationText() != PleaseWaitEllipsis());
}

QString CraftingMachineInformationPopupViewModel::FormInfoText() const {
    if (!m_collected)
        return QString();
    QStringList lines;
    if (m_collected->first == CraftingMachinesInfoStatus::errorCannotConnect)
        lines << Label("crafting_machine_info_label_status_not_connected");
    if (const auto& info = m_collected->second) {
        for (const InfoLine& line : kInfoLines) {
            const auto value = cutter::FindInfo(*info, line.type);
            if (value)
                lines << Label(line.label) + QStringLiteral(": ") + (line.fixedValue ? Label(line.fixedValue) : *value);
        }
    }
    return lines.join(QStringLiteral("\r\n"));
}

QString CraftingMachineInformationPopupViewModel::ClipboardText(const QDateTime& now) const {
    return InformationText() + QStringLiteral("\r\n") + now.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

void CraftingMachineInformationPopupViewModel::MachineInfoOkCommaond() {
    CloseMachinePopup(m_navigation);
}

void CraftingMachineInformationPopupViewModel::CopyToClipboardCommand() {
    if (!IsCopyToClipboardEnabled())
        return;
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(ClipboardText(QDateTime::currentDateTime()));
}

void CraftingMachineInformationPopupViewModel::PopupHelpCommand() {
    shell::FireAndForgetSafeAsync(OnHelp(QString::fromLatin1(HelpTopic)));
}

QCoro::Task<> CraftingMachineInformationPopupViewModel::OnHelp(QVariant) {
    return ShowPopupHelpTopic(this, m_clicks, *m_navigation, QString::fromLatin1(HelpTopic));
}

} // namespace pages
