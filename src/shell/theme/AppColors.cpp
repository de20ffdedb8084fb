#include "shell/theme/AppColors.h"

#include "shell/theme/ColorResources.h"

#include <QMutex>
#include <atomic>
#include <map>

namespace shell {
namespace {

std::atomic<const ColorResources*> currentResources{nullptr};
std::atomic<int> updateCounter{0};

QMutex handlersMutex;
std::map<int, AppColors::AppColorsIsUpdatedEvent> handlers;
int nextToken = 1;

} // namespace

void AppColors::SetResources(const ColorResources* resources) {
    currentResources.store(resources);
}

QColor AppColors::GetColor(const QString& key) {
    const ColorResources* resources = currentResources.load();
    return resources ? resources->Color(key) : QColor();
}

QColor AppColors::AccentColor() { return GetColor(QStringLiteral("AccentColor")); }
QColor AppColors::AccentTextColor() { return GetColor(QStringLiteral("AccentTextColor")); }
QColor AppColors::BackgroundColor() { return GetColor(QStringLiteral("BackgroundColor")); }
QColor AppColors::PrimaryTextColor() { return GetColor(QStringLiteral("PrimaryTextColor")); }
QColor AppColors::WizardBackground() { return GetColor(QStringLiteral("WizardBackground")); }
QColor AppColors::ThreadItemBorderColor() { return GetColor(QStringLiteral("ThreadItemBorderColor")); }
QColor AppColors::ToolbarColor() { return GetColor(QStringLiteral("EmbroideryMenuButtonColor")); }
QColor AppColors::PanelButtonBackground() { return GetColor(QStringLiteral("PanelButtonBackground")); }
QColor AppColors::PanelButtonBorder() { return GetColor(QStringLiteral("PanelButtonBorder")); }
QColor AppColors::PanelButtonPressedBackground() { return GetColor(QStringLiteral("PanelButtonPressedBackground")); }
QColor AppColors::PanelButtonPressedText() { return GetColor(QStringLiteral("PanelButtonPressedText")); }
QColor AppColors::EmbroideryMenuButtonIconColor() { return GetColor(QStringLiteral("EmbroideryMenuButtonIconColor")); }
QColor AppColors::EmbroideryMenuButtonActiveIconColor() {
    return GetColor(QStringLiteral("EmbroideryMenuButtonActiveIconColor"));
}
QColor AppColors::EmbroideryMenuButtonColor() { return GetColor(QStringLiteral("EmbroideryMenuButtonColor")); }
QColor AppColors::EmbroideryPanelColor() { return GetColor(QStringLiteral("EmbroideryPanelColor")); }

int AppColors::BumpUpdateCounter() {
    const int counter = updateCounter.fetch_add(1) + 1;
    std::vector<AppColorsIsUpdatedEvent> toCall;
    {
        QMutexLocker lock(&handlersMutex);
        for (const auto& [token, handler] : handlers)
            toCall.push_back(handler);
    }
    // Called outside the lock so a handler may unsubscribe itself.
    for (const auto& handler : toCall)
        handler(counter);
    return counter;
}

int AppColors::UpdateCounter() {
    return updateCounter.load();
}

int AppColors::add_AppColorsIsUpdated(AppColorsIsUpdatedEvent handler) {
    QMutexLocker lock(&handlersMutex);
    const int token = nextToken++;
    handlers.emplace(token, std::move(handler));
    return token;
}

void AppColors::remove_AppColorsIsUpdated(int token) {
    QMutexLocker lock(&handlersMutex);
    handlers.erase(token);
}

} // namespace shell
