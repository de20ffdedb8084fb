#pragma once
#include "cutter/IKestrelCommandFactoryFactory.h"

namespace cutter {

class KestrelCommandFactoryFactory : public IKestrelCommandFactoryFactory {
public:
    // Sends the software, hardware and head queries in that order; every cutter
    // gets the same command set, whatever it answers.
    QCoro::Task<std::shared_ptr<KestrelCommandFactory>> CreateFactory(
        std::shared_ptr<ICutterConnection> connection) override;

private:
    class Factory;
};

} // namespace cutter
