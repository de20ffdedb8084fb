#pragma once
// The platform's in-store review prompt.

namespace cloud {

class IReview {
public:
    virtual ~IReview() = default;
    virtual void RequestReview() = 0;
};

} // namespace cloud
