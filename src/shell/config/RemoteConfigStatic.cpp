#include "shell/config/RemoteConfigStatic.h"

#include "shell/config/RemoteConfigFallback.h"

namespace shell {

RemoteConfigStatic::RemoteConfigStatic(const QString& folder)
    : _lookup(RemoteConfigFallback::BuildLookup(folder)) {}

QCoro::Task<> RemoteConfigStatic::InitializeAsync(bool) {
    co_return;
}

QString RemoteConfigStatic::GetString(const QString& key) const {
    return _lookup ? _lookup->value(key) : RemoteConfigFallback::Lookup(key);
}

} // namespace shell
