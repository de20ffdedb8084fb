#pragma once
// The application window's title.
#include <QString>

namespace shell {

class IWindowsToolbarTitleService {
public:
    virtual ~IWindowsToolbarTitleService() = default;
    virtual void SetTitle(const QString& title) = 0;
};

} // namespace shell
