#include "cloud/connectivity/OfflineService.h"

#include "cloud/ISecureStorage.h"
#include "core/IClock.h"
#include "shell/dialogs/IPageDialogService.h"

#include <QDebug>
#include <QRegularExpression>

namespace cloud {

OfflineService::OfflineService(std::shared_ptr<ISecureStorage> secureStorage,
                               std::shared_ptr<shell::IPageDialogService> pageDialogService,
                               std::shared_ptr<core::IClock> clock)
    : _secureStorage(std::move(secureStorage)), _pageDialogService(std::move(pageDialogService)),
      _clock(std::move(clock)) {}

QCoro::Task<> OfflineService::UpdateLastOnlineTime(bool connected) {
    if (connected) {
        co_await _secureStorage->SetAsync(LastOnlineTimestamp, FormatDay(Today()));
        co_await _secureStorage->RemoveAsync(LastNotificationTimestamp);
        co_return;
    }
    const std::optional<QDate> lastOnline = co_await ReadDay(LastOnlineTimestamp);
    if (!lastOnline)
        co_await _secureStorage->SetAsync(LastOnlineTimestamp, FormatDay(Today()));
}

QCoro::Task<int> OfflineService::GetOfflineDaysCount() {
    const std::optional<QDate> lastOnline = co_await ReadDay(LastOnlineTimestamp);
    if (!lastOnline)
        co_return 0;
    const QDate today = Today();
    const int offlineDays = static_cast<int>(lastOnline->daysTo(today));
    if (offlineDays < WarningDays)
        co_return offlineDays;

    const std::optional<QDate> lastNotification = co_await ReadDay(LastNotificationTimestamp);
    const QDate warnedOn = lastNotification.value_or(*lastOnline);
    if (warnedOn.daysTo(today) < 1)
        co_return offlineDays;

    co_await _pageDialogService->DisplayAlertAsync(
        QString(),
        QStringLiteral("You have been offline for %1 days. Please check your internet connection.").arg(offlineDays),
        QStringLiteral("OK"));
    co_await _secureStorage->SetAsync(LastNotificationTimestamp, FormatDay(today));
    co_return offlineDays;
}

std::optional<QDate> OfflineService::ParseDay(const QString& text) {
    static const QRegularExpression shape(QStringLiteral("^[0-9]{2}/[0-9]{2}/[0-9]{4}$"));
    if (!shape.match(text).hasMatch())
        return std::nullopt;
    const QDate day = QDate::fromString(text, DateFormat);
    return day.isValid() ? std::optional<QDate>(day) : std::nullopt;
}

QString OfflineService::FormatDay(QDate day) {
    // Zero-padded numbers only, so no locale enters.
    return QStringLiteral("%1/%2/%3")
        .arg(day.day(), 2, 10, QLatin1Char('0'))
        .arg(day.month(), 2, 10, QLatin1Char('0'))
        .arg(day.year(), 4, 10, QLatin1Char('0'));
}

QDate OfflineService::Today() const {
    return _clock->utcNow().toUTC().date();
}

QCoro::Task<std::optional<QDate>> OfflineService::ReadDay(QString key) {
    const std::optional<QString> stored = co_await _secureStorage->GetAsync(key);
    if (!stored)
        co_return std::nullopt;
    const std::optional<QDate> day = ParseDay(*stored);
    if (!day) {
        // Left in place it would fail every later count, so every start-up.
        qWarning().noquote() << "Secure storage:" << key << "does not hold a dd/MM/yyyy day; removed, counting afresh";
        co_await _secureStorage->RemoveAsync(key);
    }
    co_return day;
}

} // namespace cloud
