#pragma once
#include <cstdint>

namespace cutter {

// The commands of a send session, made by KestrelCommandFactory.
enum class KestrelCommandType : std::int32_t {
    machineStatus_bd10 = 0,
    dataProcessingProgress_bd13 = 1,
    feedStatus_bd36 = 2,
    ejectMat_bd36_N10000 = 3,
    pauseResumeCutting_bd100_7 = 4,
    startCutting_bd100_17 = 5,
    cancelCutting_bd100_6 = 6,
    getMacAddress = 7,
};

} // namespace cutter
