#pragma once
// One control in a real offscreen window: the snippet's item is placed on a
// page-coloured background with the real Theme, fonts and Tr; items are found
// by objectName; screenshots go to test-artifacts/controls/.
#include "QuickHarness.h"
#include "shell/theme/AppColors.h"

#include <QColor>

#include <QQuickItem>

#include <memory>

namespace testing_support {

class ControlFixture {
public:
    explicit ControlFixture(QSize size = {480, 320});
    // With the rows (dialogs) the control opens and what their factories need.
    ControlFixture(QSize size, shell::NavigationTable table, QuickHarness::Registrations extra = {});
    ~ControlFixture();

    // Builds the QML snippet (one item; QtQuick, QtQuick.Controls,
    // Stitchwork.Shell and Stitchwork.Controls are imported) and shows it.
    // Null, with the errors reported as a test failure, when it cannot be built.
    QQuickItem* Show(const QString& snippet);
    QQuickItem* Find(const QString& objectName) const;
    QImage Screenshot(const QString& name);

    QuickHarness& Harness() { return m_harness; }
    void SetTheme(shell::AppTheme theme) { m_harness.SetTheme(theme); }

private:
    QSize m_size;
    QuickHarness m_harness;
    std::unique_ptr<QQuickItem> m_root;
};

// A colour of the current theme by its key.
inline QColor ThemeColor(const char* key) { return shell::AppColors::GetColor(QString::fromLatin1(key)); }
// A colour from its ARGB number.
inline QColor Argb(quint32 argb) { return QColor::fromRgba(argb); }

} // namespace testing_support
