#pragma once
// The help page's web engine: its QML module is optional, and it must be set
// up before the application object exists. Header only, so that the
// application's and the tests' mains share it without linking the shell.
#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QOpenGLContext>

#include <unistd.h>

namespace shell {

// Whether this system has the web engine's QML module.
inline bool WebEngineInstalled() {
    return QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::QmlImportsPath) + QStringLiteral("/QtWebEngine/qmldir"));
}

// Call before the application object: the engine's sandbox refuses to start
// as root (CI containers).
inline void PrepareHelpWebEngineSandbox() {
    if (WebEngineInstalled() && ::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

// Call before the application object: the engine shares the window's
// graphics context, which the application object then makes.
inline void PrepareHelpWebEngine() {
    if (!WebEngineInstalled())
        return;
    PrepareHelpWebEngineSandbox();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

// The web engine works here: installed, and prepared before the application
// or given the shared context the window's shares with.
inline bool HelpWebEngineReady() {
    return WebEngineInstalled() && (QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts) ||
                                    QOpenGLContext::globalShareContext() != nullptr);
}

} // namespace shell
