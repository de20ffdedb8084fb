#pragma once
// Screenshots of the window in both themes at two sizes, for looking over by eye.
#include "QuickHarness.h"

#include <functional>

namespace theme_shots {

// The window in both themes at 1280 x 800 and `second`, each named name-theme-WxH and
// saved by `shot` (a plain screenshot when empty); back to light at `after`.
inline void ShotsInBothThemes(testing_support::QuickHarness& harness, const QString& name,
                              const std::function<void(const QString&)>& shot = {}, QSize second = QSize(800, 1000),
                              QSize after = QSize(1280, 800)) {
    for (const auto theme : {shell::AppTheme::Light, shell::AppTheme::Dark}) {
        harness.SetTheme(theme);
        for (const QSize size : {QSize(1280, 800), second}) {
            harness.Resize(size);
            const QString tag = QStringLiteral("%1-%2-%3x%4")
                                    .arg(name, theme == shell::AppTheme::Light ? "light" : "dark")
                                    .arg(size.width())
                                    .arg(size.height());
            if (shot)
                shot(tag);
            else
                harness.Screenshot(tag);
        }
    }
    harness.SetTheme(shell::AppTheme::Light);
    harness.Resize(after);
}

} // namespace theme_shots
