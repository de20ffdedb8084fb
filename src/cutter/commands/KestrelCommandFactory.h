#pragma once
#include "cutter/commands/KestrelCommand.h"
#include "cutter/commands/KestrelCommandType.h"

#include <memory>

namespace cutter {

// Source of the commands of one send session.
class KestrelCommandFactory {
public:
    virtual ~KestrelCommandFactory() = default;
    // A new command object; nullptr for a value outside KestrelCommandType.
    virtual std::unique_ptr<KestrelCommand> CreateCommand(KestrelCommandType type) const = 0;
};

} // namespace cutter
