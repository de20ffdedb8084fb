#pragma once
#include "cutter/ICutterConnection.h"
#include "cutter/commands/KestrelCommandFactory.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace cutter {

class IKestrelCommandFactoryFactory {
public:
    virtual ~IKestrelCommandFactoryFactory() = default;
    // Identifies the cutter and gives the factory for its session; always a factory.
    virtual QCoro::Task<std::shared_ptr<KestrelCommandFactory>> CreateFactory(
        std::shared_ptr<ICutterConnection> connection) = 0;
};

} // namespace cutter
