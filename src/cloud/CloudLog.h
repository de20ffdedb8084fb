#pragma once
// Diagnostics of the cloud clients: category "stitchwork.cloud". Never shown to
// the user; callers scrub session secrets first (see http/CloudReports.h).
#include <QLoggingCategory>

namespace cloud {
Q_DECLARE_LOGGING_CATEGORY(lcCloud)
}
