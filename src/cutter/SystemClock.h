#pragma once
#include "cutter/IClock.h"

#include <memory>

namespace cutter {

class SystemClock : public IClock {
public:
    std::chrono::milliseconds now() const override;
    QCoro::Task<> sleepFor(std::chrono::milliseconds duration) override;

    static std::shared_ptr<IClock> shared();
};

} // namespace cutter
