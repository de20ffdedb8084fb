#pragma once
// The hoop selection popup: the hoops of the machine it was opened for, in the
// catalogue's order; a tap goes back with the hoop under "SelectedHoop".
#include "SuccessPopupPageKeys.h"

#include "shell/embroidery/Hoop.h"
#include "shell/viewmodels/ViewModelBase.h"

#include <QCoro/QCoroTask>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>
#include <vector>

namespace shell {
class IHoopService;
class INavigationService;
} // namespace shell

namespace pages {

class SelectHoopPopupPageViewModel : public shell::ViewModelBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by navigation")
    Q_PROPERTY(QVariantList Hoops READ HoopItems NOTIFY HoopsChanged)
public:
    SelectHoopPopupPageViewModel(std::shared_ptr<shell::IAnalytics> analytics,
                                 std::shared_ptr<shell::INavigationService> navigation,
                                 std::shared_ptr<shell::IHoopService> hoops);

    QString ScreenName() const override { return QStringLiteral("select_hoop"); }
    // Reports the screen, then starts InitializeAsync.
    void Initialize(const shell::NavigationParameters& parameters) override;
    // Sets Hoops to the hoops of the machine under "MachineDescription"; false
    // (Hoops left unset) without a machine or when the catalogue fails.
    QCoro::Task<bool> InitializeAsync(shell::NavigationParameters parameters);

    const std::optional<std::vector<shell::Hoop>>& Hoops() const { return m_hoops; }
    QVariantList HoopItems() const;

    Q_INVOKABLE void Selected(const QVariant& hoop);
    void OnSelected(const shell::Hoop& hoop);

signals:
    void HoopsChanged();

private:
    std::shared_ptr<shell::INavigationService> m_navigation;
    std::shared_ptr<shell::IHoopService> m_hoopService;
    std::optional<std::vector<shell::Hoop>> m_hoops;
};

} // namespace pages
