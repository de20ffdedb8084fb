#include "cloud/CloudLog.h"

namespace cloud {
Q_LOGGING_CATEGORY(lcCloud, "stitchwork.cloud")
}
