#pragma once
// What a failed Wi-Fi hand-over says, in the user's language; both wizards
// show or return it.
#include "cutter/wifi/WifiProvisioning.h"

#include <QString>

namespace shell {
class II18n;
}

namespace pages {

// Empty on success. `host` and `accessPoint` are those of the request; `hint`
// is the fallback of the formatted "failed to send" text. Without a
// localisation service the keys themselves.
QString HandOverFailureText(const shell::II18n* i18n, const cutter::WifiProvisioning::Outcome& outcome,
                            const QString& host, const QString& accessPoint, const QString& hint);

} // namespace pages
