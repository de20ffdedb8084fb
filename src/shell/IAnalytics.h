#pragma once
// Analytics as the shared code calls it; this platform's implementation does nothing.
#include <QString>
#include <QVariantMap>

struct QMetaObject;

namespace shell {

namespace AnalyticsParameter {

inline constexpr const char* ScreenClass = "screen_class";
inline constexpr const char* ScreenName = "screen_name";
inline constexpr const char* ItemId = "item_id";

} // namespace AnalyticsParameter

class IAnalytics {
public:
    virtual ~IAnalytics() = default;
    virtual void SetEnabled(bool enabled) = 0;
    virtual void TrackEvent(const QString& name, const QVariantMap& parameters) = 0;
    virtual void TrackScreenView(const QMetaObject* type, const QString& screenName) = 0;
};

} // namespace shell
