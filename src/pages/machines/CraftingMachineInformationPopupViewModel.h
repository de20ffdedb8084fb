#pragma once
// The machine information popup: asks the editor's chosen cutter for its
// versions and identifiers, shows them as lines of one text and copies that
// text with a time stamp. It changes nothing on the cutter or in the list.
#include "cutter/machines/ICraftingMachinesService.h"
#include "shell/viewmodels/ViewModelBaseEx.h"

#include <QDateTime>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

namespace shell {
class II18n;
}

namespace pages {

class CraftingMachineInformationPopupViewModel : public shell::ViewModelBaseEx {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by navigation")
    Q_PROPERTY(QString InformationText READ InformationText WRITE SetInformationText NOTIFY InformationTextChanged)
    Q_PROPERTY(bool IsCopyToClipboardEnabled READ IsCopyToClipboardEnabled WRITE SetIsCopyToClipboardEnabled NOTIFY
                   IsCopyToClipboardEnabledChanged)
public:
    static constexpr const char* HelpTopic = "helpid_crafting_machine_crafting_machine_info_popup";
    CraftingMachineInformationPopupViewModel(std::shared_ptr<shell::INavigationService> navigation,
                                             std::shared_ptr<shell::IAnalytics> analytics,
                                             std::shared_ptr<cutter::ICraftingMachinesService> machines,
                                             std::shared_ptr<shell::II18n> i18n, shell::ClickHandler& clicks,
                                             QObject* parent = nullptr);
    ~CraftingMachineInformationPopupViewModel() override;

    void Initialize(const shell::NavigationParameters& parameters) override;
    QCoro::Task<> CollectInfo(cutter::CraftingMachinesItemPtr item);

    QString InformationText() const { return m_informationText; }
    void SetInformationText(const QString& value);
    bool IsCopyToClipboardEnabled() const { return m_isCopyToClipboardEnabled; }
    void SetIsCopyToClipboardEnabled(bool value);
    QString PleaseWaitEllipsis() const;
    QString FormInfoText() const;
    // What a copy puts on the clipboard at the given local time.
    QString ClipboardText(const QDateTime& now) const;

    Q_INVOKABLE void MachineInfoOkCommaond();
    Q_INVOKABLE void CopyToClipboardCommand();
    // The help glyph: always this popup's own topic.
    Q_INVOKABLE void PopupHelpCommand();
    QCoro::Task<> OnHelp(QVariant helpViewID) override;

signals:
    void InformationTextChanged();
    void IsCopyToClipboardEnabledChanged();

private:
    QString Label(const char* key) const;

    std::shared_ptr<shell::INavigationService> m_navigation;
    std::shared_ptr<cutter::ICraftingMachinesService> m_machines;
    std::shared_ptr<shell::II18n> m_i18n;
    shell::ClickHandler& m_clicks;
    std::optional<cutter::ICraftingMachinesService::InfoResult> m_collected;
    QString m_informationText;
    bool m_isCopyToClipboardEnabled = false;
};

} // namespace pages
