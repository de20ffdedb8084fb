#pragma once
// Reloads images after the application comes back: on becoming active, on a
// window's activation and on the system's resume, one reload cycle runs 50 ms
// after the last such event. A cycle asks every registered image to update;
// when some answer false (no image yet) a second pass follows 100 ms later,
// and the cycle ends after it whatever the answers. Entries are weak: a
// destroyed object is never asked and its entry is dropped at the next pass.
#include "shell/helpers/ActionExtensions.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>
#include <vector>

class QWindow;

namespace controls {

class ImageFixBase : public QObject {
    Q_OBJECT
public:
    // Reloads what needs it; true when the image is in place (a source is set).
    using Update = std::function<bool()>;

    static constexpr int DebounceMilliseconds = 50;
    static constexpr int SecondPassMilliseconds = 100;

    // The application's one instance, made on first use and owned by the application object.
    static ImageFixBase& Instance();

    // Hooks the application's activation and window focus signals.
    explicit ImageFixBase(QObject* parent = nullptr);

    // A second Add for the same object replaces its update.
    void Add(QObject* object, Update update);
    void Remove(QObject* object);
    bool Contains(const QObject* object) const;
    std::size_t Count() const { return m_entries.size(); }

    // Any thread; the source names what asked (for a reader of the call).
    void ScheduleUpdate(const QString& source);
    // A cycle now (UI thread).
    void OnUpdateImages();

signals:
    void passFinished(int pass, int failures);

private:
    struct Entry {
        QPointer<QObject> object;
        Update update;
    };
    int RunPass(int pass);
    void OnFocusWindowChanged(QWindow* window);

    std::vector<Entry> m_entries;
    shell::Debouncer m_debounce{DebounceMilliseconds};
    QTimer m_secondPass;
};

} // namespace controls
