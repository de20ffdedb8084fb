#include "cloud/ReviewService.h"

#include "cloud/IReview.h"
#include "cloud/ISecureStorage.h"
#include "core/InvariantNumber.h"
#include "shell/IRemoteConfig.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace cloud {

ReviewService::ReviewService(std::shared_ptr<ISecureStorage> secureStorage,
                             std::shared_ptr<shell::IRemoteConfig> remoteConfig, std::shared_ptr<IReview> review)
    : _secureStorage(std::move(secureStorage)), _remoteConfig(std::move(remoteConfig)), _review(std::move(review)) {}

QCoro::Task<> ReviewService::RequestReviewAsync() {
    const int initial = ConfiguredCount(QStringLiteral("initial_event_count"), DefaultInitialEventCount);
    const int periodic = ConfiguredCount(QStringLiteral("periodic_event_count"), DefaultPeriodicEventCount);

    const std::optional<QString> stored = co_await _secureStorage->GetAsync(ReviewEventCountKey);
    int count = 0;
    if (stored) {
        const std::optional<int> parsed = core::parseInt(stored->toStdString());
        if (!parsed)
            throw std::invalid_argument("The stored review event count is not a number");
        // A tampered count is held in range: it then neither overflows nor
        // goes below the first event.
        count = std::clamp(*parsed, 0, std::numeric_limits<int>::max() - 1);
    }
    ++count;
    co_await _secureStorage->SetAsync(ReviewEventCountKey, QString::number(count));

    const qint64 since = qint64(count) - initial;
    if (count == initial || (since > 0 && since % periodic == 0))
        _review->RequestReview();
}

int ReviewService::ConfiguredCount(const QString& key, int fallback) const {
    const std::optional<int> value = core::parseInt(_remoteConfig->GetString(key).toStdString());
    return value && *value != 0 ? *value : fallback;
}

} // namespace cloud
