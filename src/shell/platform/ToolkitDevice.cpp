#include "shell/platform/ToolkitDevice.h"

#include <QCoreApplication>

#include <stdexcept>

namespace shell {

void ToolkitDevice::BeginInvokeOnMainThread(std::function<void()> action) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        throw std::logic_error("The UI toolkit is not initialised");
    QMetaObject::invokeMethod(app, std::move(action), Qt::QueuedConnection);
}

} // namespace shell
