#pragma once
// The wizard's Wi-Fi lists: the scan for home networks and cutter access
// points, the list of networks offered and the access point chosen, the
// network the computer is on, and the location permission a scan needs.
#include "pages/newconnection/NewConnectionRoad.h"

#include "editor/prepare/ObjectListModel.h"

#include <QStringList>

#include <optional>
#include <tuple>
#include <vector>

namespace pages {

class SSIDEntry;

class NewConnectionNetworkList : public NewConnectionRoad {
    Q_OBJECT
public:
    enum class CollectWiFiResult { cancel = 0, tryAgain = 1, success = 2 };
    // (names, access points among them, how the cycle ended).
    using CollectWiFiOutcome = std::tuple<QStringList, QStringList, CollectWiFiResult>;
    static constexpr const char* CutterAccessPointPrefix = "pavonis_";

    NewConnectionNetworkList(const NewConnectionServices& services, std::shared_ptr<const bool> closed, Scope busy,
                             Scope unhide);
    ~NewConnectionNetworkList() override;

    editor::ObjectListModel* Model() const { return m_ssids.get(); }
    std::vector<SSIDEntry*> Entries() const;
    // The cutter access point the hand-over goes through; empty: none chosen.
    QString ChosenCutterAP() const { return m_chosenCutterAP.value_or(QString()); }
    void SetChosenCutterAP(const std::optional<QString>& value);
    bool CanSearchForSSIDNetworks() const { return m_canSearchForSSIDNetworks; }
    // Selects the tapped entry alone.
    void Select(QObject* item);

    QCoro::Task<CollectWiFiOutcome> CollectWiFi2GHzNetworkSSIDs(double maximumScanTimeInSeconds);
    QCoro::Task<std::optional<QStringList>> DetectAvailable2GHzWiFiListAsync();
    static QStringList FindCutterAP(const QStringList& SSIDs);
    // Sorted in the user's culture, exact duplicates and empty names dropped; gives the count.
    static int SortAndUniqueifySSIDs(QStringList& ssids);
    // Lists the home networks, `defaultNetworkSSID` first and selected, and
    // chooses the cutter access point among `ssids` (asking when several).
    QCoro::Task<bool> PopulateSSIDsInEnterSSIDPasswordPage(QStringList ssids, QString defaultNetworkSSID);
    QCoro::Task<QString> FindCurrentNetworkSSIDAsync();

    QCoro::Task<bool> CheckPermissionToLocationAsync();
    QCoro::Task<bool> HasPermissionToLocationAsync();
    QCoro::Task<bool> EnsureHavePermissionToLocation();

signals:
    void SSIDsChanged();
    void ChosenCutterAPChanged();
    void CanSearchForSSIDNetworksChanged();

private:
    QCoro::Task<> SSIDScanError(QString message);

    std::unique_ptr<editor::ObjectListModel> m_ssids;
    std::optional<QString> m_chosenCutterAP;
    bool m_canSearchForSSIDNetworks = false;
};

} // namespace pages
