#pragma once
#include <QString>

namespace cutter {

struct ConnectionTest {
    QString host;
    bool reachable = false;
};

} // namespace cutter
