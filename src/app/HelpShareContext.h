#pragma once
// The graphics context the help's web engine draws through, and the window's
// own, which shares it. Qt makes the shared one inside the application object's
// constructor when asked to (Qt::AA_ShareOpenGLContexts), and making it loads
// the system's OpenGL driver, tens of milliseconds for a software one, before
// anything else runs. Made here instead, on a worker started once the
// application object exists, the driver loads while the window's QML loads.
// The worker then makes the window's context too, with the depth and stencil
// buffers its scene graph draws with, so the render thread does not make one
// while the window's thread waits for it.
// The platform's OpenGL set-up is not safe to share between threads while the
// first context loads the driver: the window's thread makes no window and uses
// no OpenGL until Install() has that context. The second one is made while
// the window is.
#include <QOpenGLContext>

#include <future>
#include <memory>

class QQuickWindow;

namespace app {

class HelpShareContext {
public:
    // Starts making the context where the web engine is installed.
    HelpShareContext();
    // Uninstalls and deletes both; ends after the window, before the
    // application object.
    ~HelpShareContext();
    HelpShareContext(const HelpShareContext&) = delete;
    HelpShareContext& operator=(const HelpShareContext&) = delete;

    // Waits for the context and makes it the one every later context shares
    // with, so before the window is made. A platform without OpenGL gives none
    // and the help shows no web view, as before.
    void Install();
    // Waits for the window's context and has the window render through it;
    // after Install() and before the window is first exposed. Nothing without
    // OpenGL, where the window does not render with it, or where it asks for
    // another format than the one made (it then makes its own).
    void HandTo(QQuickWindow& window);

private:
    std::future<QOpenGLContext*> m_made;
    std::future<QOpenGLContext*> m_windowContext;
    std::unique_ptr<QOpenGLContext> m_context;
    std::unique_ptr<QOpenGLContext> m_forWindow;
};

} // namespace app
