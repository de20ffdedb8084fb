#pragma once
#include "shell/IAnalytics.h"

namespace shell {

// The desktop sends no analytics: every call does nothing.
class Analytics final : public IAnalytics {
public:
    void SetEnabled(bool) override {}
    void TrackEvent(const QString&, const QVariantMap&) override {}
    void TrackScreenView(const QMetaObject*, const QString&) override {}
};

} // namespace shell
