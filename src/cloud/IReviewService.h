#pragma once
// Counts events that may earn an in-store review prompt and asks for one on certain counts.
#include <QCoro/QCoroTask>

namespace cloud {

class IReviewService {
public:
    virtual ~IReviewService() = default;
    virtual QCoro::Task<> RequestReviewAsync() = 0;
};

} // namespace cloud
