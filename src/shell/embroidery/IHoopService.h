#pragma once
// The embroidery machines and, for one machine, the hoops that fit it. None
// when a catalogue cannot be read.
#include "shell/embroidery/Hoop.h"
#include "shell/embroidery/Machine.h"

#include <QCoro/QCoroTask>

#include <optional>
#include <vector>

namespace shell {

class IHoopService {
public:
    virtual ~IHoopService() = default;
    // The usable hoops of the first machine with that product identifier, in
    // the list's order (largest first for "rb_hoops", else smallest first);
    // empty for an unknown product identifier.
    virtual QCoro::Task<std::optional<std::vector<Hoop>>> GetHoopsAsync(QString productId) = 0;
    // The machine catalogue in file order; empty when not configured.
    virtual QCoro::Task<std::optional<std::vector<Machine>>> GetMachinesAsync() = 0;
};

} // namespace shell
