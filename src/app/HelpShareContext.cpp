#include "app/HelpShareContext.h"

#include "shell/dialogs/HelpWebEngine.h"

#include <QCoreApplication>
#include <QQuickGraphicsDevice>
#include <QQuickWindow>
#include <QThread>

// Qt's own setter of the shared context, which the web engine reads (Qt Gui
// exports it for the web engine's use; no public header declares it).
QT_BEGIN_NAMESPACE
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);
QT_END_NAMESPACE

namespace app {
namespace {

// What a Qt Quick window asks of OpenGL for its surface, before the window
// exists: its renderer draws opaque items front to back against a depth buffer
// and clips with the stencil, so a context without them draws the items below
// a page over it. HandTo() checks the window asked for the same.
QSurfaceFormat SceneGraphFormat() {
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    if (format.depthBufferSize() < 0 && qEnvironmentVariableIsEmpty("QSG_NO_DEPTH_BUFFER"))
        format.setDepthBufferSize(24);
    if (format.stencilBufferSize() < 0 && qEnvironmentVariableIsEmpty("QSG_NO_STENCIL_BUFFER"))
        format.setStencilBufferSize(8);
    if (QQuickWindow::hasDefaultAlphaBuffer())
        format.setAlphaBufferSize(8);
    format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
    return format;
}

// None where the platform has no OpenGL.
QOpenGLContext* MakeContext(QThread* owner, QOpenGLContext* share, const QSurfaceFormat& format) {
    auto context = std::make_unique<QOpenGLContext>();
    context->setFormat(format);
    context->setShareContext(share);
    if (!context->create())
        return nullptr;
    // Owned by the window's thread, as the application object's own would be;
    // its share group too: the last context to go deletes the group at once
    // only on the group's own thread, else leaves it to that thread's event
    // loop, which this worker, ended by then, never runs.
    context->shareGroup()->moveToThread(owner);
    context->moveToThread(owner);
    return context.release();
}

} // namespace

HelpShareContext::HelpShareContext() {
    if (!shell::WebEngineInstalled())
        return;
    auto made = std::make_shared<std::promise<QOpenGLContext*>>();
    m_made = made->get_future();
    // The window's context is a second one in the share group: the shared
    // one stays a group to join, as the one Qt would make is.
    m_windowContext = std::async(std::launch::async, [made, owner = QCoreApplication::instance()->thread()] {
        // The shared one as Qt would make it; the window's as its scene graph asks.
        QOpenGLContext* shared = MakeContext(owner, nullptr, QSurfaceFormat::defaultFormat());
        made->set_value(shared);
        return shared ? MakeContext(owner, shared, SceneGraphFormat()) : nullptr;
    });
}

HelpShareContext::~HelpShareContext() {
    // Taken if HandTo() never was; it goes before the shared one (members end in reverse).
    if (m_windowContext.valid())
        m_forWindow.reset(m_windowContext.get());
    if (m_made.valid())
        m_context.reset(m_made.get());
    if (m_context && QOpenGLContext::globalShareContext() == m_context.get())
        qt_gl_set_global_share_context(nullptr);
}

void HelpShareContext::Install() {
    if (!m_made.valid())
        return;
    m_context.reset(m_made.get());
    if (m_context)
        qt_gl_set_global_share_context(m_context.get());
}

void HelpShareContext::HandTo(QQuickWindow& window) {
    if (!m_windowContext.valid())
        return;
    m_forWindow.reset(m_windowContext.get());
    if (!m_forWindow || QQuickWindow::graphicsApi() != QSGRendererInterface::OpenGL ||
        window.surfaceType() != QSurface::OpenGLSurface)
        return;
    // A window that asks for another surface renders through a context of its own.
    if (window.requestedFormat() != SceneGraphFormat()) {
        qInfo("stitchwork: the window asks for another OpenGL format than the start-up made; it makes its own");
        return;
    }
    // The render thread makes current a context the window's thread owns.
    QCoreApplication::setAttribute(Qt::AA_DontCheckOpenGLContextThreadAffinity);
    window.setGraphicsDevice(QQuickGraphicsDevice::fromOpenGLContext(m_forWindow.get()));
}

} // namespace app
