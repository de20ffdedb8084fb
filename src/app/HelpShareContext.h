#pragma once
// The graphics context the help's web engine draws through, which the
// window's own context shares. Qt makes it inside the application object's
// constructor when asked to (Qt::AA_ShareOpenGLContexts), and making it loads
// the system's OpenGL driver, tens of milliseconds for a software one, before
// anything else runs. Made here instead, on a worker started once the
// application object exists, the driver loads while the window's QML loads.
// The platform's OpenGL set-up is not safe to share between threads while it
// is made: the window's thread makes no window and uses no OpenGL until
// Install() has waited for the worker.
#include <QOpenGLContext>

#include <future>
#include <memory>

namespace app {

class HelpShareContext {
public:
    // Starts making the context where the web engine is installed.
    HelpShareContext();
    // Uninstalls and deletes it; ends before the application object.
    ~HelpShareContext();
    HelpShareContext(const HelpShareContext&) = delete;
    HelpShareContext& operator=(const HelpShareContext&) = delete;

    // Waits for the context and makes it the one every later context shares
    // with, so before the window is made. A platform without OpenGL gives none
    // and the help shows no web view, as before.
    void Install();

private:
    std::future<QOpenGLContext*> m_made;
    std::unique_ptr<QOpenGLContext> m_context;
};

} // namespace app
