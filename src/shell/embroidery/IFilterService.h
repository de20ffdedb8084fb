#pragma once
// The embedded image-to-embroidery conversion presets.
#include "shell/embroidery/Filter.h"

#include <QCoro/QCoroTask>

#include <optional>
#include <vector>

namespace shell {

class IFilterService {
public:
    virtual ~IFilterService() = default;
    // The presets in file order; none when the resource cannot be read.
    virtual QCoro::Task<std::optional<std::vector<Filter>>> GetFiltersAsync() = 0;
};

} // namespace shell
