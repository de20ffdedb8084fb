#pragma once
// Counts review events in secure storage (decimal text) and asks the platform
// for a review at the initial count and every periodic count after it; both
// counts come from the remote configuration.
#include "cloud/IReviewService.h"

#include <QString>

#include <memory>

namespace shell {
class IRemoteConfig;
}

namespace cloud {

class IReview;
class ISecureStorage;

class ReviewService final : public IReviewService {
public:
    static constexpr int DefaultInitialEventCount = 5;
    static constexpr int DefaultPeriodicEventCount = 10;
    static inline const QString ReviewEventCountKey = QStringLiteral("ReviewEventCountKey");

    ReviewService(std::shared_ptr<ISecureStorage> secureStorage, std::shared_ptr<shell::IRemoteConfig> remoteConfig,
                  std::shared_ptr<IReview> review);

    // Fails with std::invalid_argument when the stored count is not a number
    // (the count is left as it is).
    QCoro::Task<> RequestReviewAsync() override;

private:
    int ConfiguredCount(const QString& key, int fallback) const;

    std::shared_ptr<ISecureStorage> _secureStorage;
    std::shared_ptr<shell::IRemoteConfig> _remoteConfig;
    std::shared_ptr<IReview> _review;
};

} // namespace cloud
