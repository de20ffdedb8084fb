#include "shell/qml/QmlSetup.h"

#include "shell/images/EmbeddedImageProvider.h"
#include "shell/images/SvgUtility.h"
#include "shell/qml/LocalisationBridge.h"
#include "shell/qml/ThemeBridge.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QStyleHints>

namespace shell {

int DesktopCaretFlashTime() {
    static const int desktop = QGuiApplication::styleHints()->cursorFlashTime();
    return desktop;
}

void SetUpEngine(QQmlEngine& engine, ThemeBridge& theme, LocalisationBridge& localisation) {
    DesktopCaretFlashTime();
    QGuiApplication::styleHints()->setCursorFlashTime(0);
    // Qt 6.4 places static modules at qrc:/Stitchwork/<Area>/.
    engine.addImportPath(QStringLiteral("qrc:/"));
    ThemeBridge::Attach(&engine, &theme);
    LocalisationBridge::Attach(&engine, &localisation);
    // "image://embedded/...": embedded SVG icons and published image bytes.
    engine.addImageProvider(QLatin1String(EmbeddedImageProvider::kProviderId),
                            new EmbeddedImageProvider(SvgUtility::Shared()));
}

} // namespace shell
