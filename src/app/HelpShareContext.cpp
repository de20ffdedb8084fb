#include "app/HelpShareContext.h"

#include "shell/dialogs/HelpWebEngine.h"

#include <QCoreApplication>
#include <QThread>

// Qt's own setter of the shared context, which the web engine reads (Qt Gui
// exports it for the web engine's use; no public header declares it).
QT_BEGIN_NAMESPACE
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);
QT_END_NAMESPACE

namespace app {
namespace {

// None where the platform has no OpenGL.
QOpenGLContext* MakeContext(QThread* owner) {
    auto context = std::make_unique<QOpenGLContext>();
    context->setFormat(QSurfaceFormat::defaultFormat());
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
    if (shell::WebEngineInstalled())
        m_made = std::async(std::launch::async, MakeContext, QCoreApplication::instance()->thread());
}

HelpShareContext::~HelpShareContext() {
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

} // namespace app
