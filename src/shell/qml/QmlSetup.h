#pragma once
// Prepares an engine for the application's QML modules: the import path of
// the compiled-in modules and the Theme and Localisation singletons.
#include <QHash>
#include <QPointer>
#include <QQmlEngine>

namespace shell {

// The object a singleton serves in each engine (set by the composition root).
template <class T>
class PerEngine {
public:
    static void Attach(QQmlEngine* engine, T* object) { Map().insert(engine, object); }
    static T* Get(QQmlEngine* engine) { return Map().value(engine); }
    // What a QML singleton's create() returns: owned by C++, never by the engine.
    static T* ForSingleton(QQmlEngine* engine) {
        T* object = Get(engine);
        if (object)
            QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
        return object;
    }

private:
    static QHash<QQmlEngine*, QPointer<T>>& Map() {
        static QHash<QQmlEngine*, QPointer<T>> map;
        return map;
    }
};

class LocalisationBridge;
class ThemeBridge;

// Also turns Qt's own caret blinking off: a text control blinks it for as long
// as it has the keys, each blink a frame that draws the whole window again.
// The controls' caret (SettlingCaret.qml) blinks at the desktop's pace and
// then stays lit.
void SetUpEngine(QQmlEngine& engine, ThemeBridge& theme, LocalisationBridge& localisation);

// The desktop's caret flash time (milliseconds, 0: no blinking), as it was
// before the first engine was set up.
int DesktopCaretFlashTime();

} // namespace shell
