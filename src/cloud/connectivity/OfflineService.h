#pragma once
// Keeps in secure storage the last UTC day the device was seen online and the
// day the offline warning was last shown, counts the whole days since, and
// warns once per UTC day from the 20th offline day on.
#include "cloud/IOfflineService.h"

#include <QDate>

#include <memory>
#include <optional>

namespace core {
class IClock;
}
namespace shell {
class IPageDialogService;
}

namespace cloud {

class ISecureStorage;

class OfflineService final : public IOfflineService {
public:
    static inline const QString LastOnlineTimestamp = QStringLiteral("LastOnlineTimestamp");
    static inline const QString LastNotificationTimestamp = QStringLiteral("LastNotificationTimestamp");
    static inline const QString DateFormat = QStringLiteral("dd/MM/yyyy");
    static constexpr int WarningDays = 20;

    OfflineService(std::shared_ptr<ISecureStorage> secureStorage,
                   std::shared_ptr<shell::IPageDialogService> pageDialogService, std::shared_ptr<core::IClock> clock);

    QCoro::Task<> UpdateLastOnlineTime(bool connected) override;
    QCoro::Task<int> GetOfflineDaysCount() override;

    // "dd/MM/yyyy", digits exactly so; none for any other text or an impossible day.
    static std::optional<QDate> ParseDay(const QString& text);
    static QString FormatDay(QDate day);

private:
    QDate Today() const;
    // The stored day under `key`; an unreadable one is removed (with a
    // diagnostic) and reads as none.
    QCoro::Task<std::optional<QDate>> ReadDay(QString key);

    std::shared_ptr<ISecureStorage> _secureStorage;
    std::shared_ptr<shell::IPageDialogService> _pageDialogService;
    std::shared_ptr<core::IClock> _clock;
};

} // namespace cloud
