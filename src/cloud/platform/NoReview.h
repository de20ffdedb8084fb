#pragma once
// The desktop has no in-store review prompt: asking for one does nothing.
#include "cloud/IReview.h"

namespace cloud {

class NoReview final : public IReview {
public:
    void RequestReview() override {}
};

} // namespace cloud
