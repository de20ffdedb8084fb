#pragma once
#include "core/IClock.h"

#include <memory>

namespace core {

class SystemClock : public IClock {
public:
    std::chrono::milliseconds now() const override;
    QDateTime utcNow() const override;
    QCoro::Task<> sleepFor(std::chrono::milliseconds duration) override;

    static std::shared_ptr<IClock> shared();
};

} // namespace core
