#pragma once
// Screenshots of what the window shows at 1280 x 800 and 800 x 600, each in the
// light and the dark theme, saved as "<name>-<theme>-<width>x<height>"; the
// window is left at 1280 x 800 in the light theme.
#include "QuickHarness.h"

namespace testing_support {

inline void ScreenshotsInBothThemesAndSizes(QuickHarness& harness, const QString& name) {
    for (const QSize size : {QSize(1280, 800), QSize(800, 600)}) {
        harness.Resize(size);
        for (const auto theme : {shell::AppTheme::Light, shell::AppTheme::Dark}) {
            harness.SetTheme(theme);
            harness.Settle();
            harness.Screenshot(QStringLiteral("%1-%2-%3x%4")
                                   .arg(name, theme == shell::AppTheme::Dark ? "dark" : "light")
                                   .arg(size.width())
                                   .arg(size.height()));
        }
    }
    harness.Resize({1280, 800});
    harness.SetTheme(shell::AppTheme::Light);
    harness.Settle();
}

} // namespace testing_support
