#include "ImageFixBase.h"

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QWindow>

#include <algorithm>

namespace controls {
namespace {

Q_LOGGING_CATEGORY(lcImageFix, "stitchwork.imagefix")

} // namespace

ImageFixBase& ImageFixBase::Instance() {
    static QPointer<ImageFixBase> instance;
    if (!instance)
        instance = new ImageFixBase(QCoreApplication::instance());
    return *instance;
}

ImageFixBase::ImageFixBase(QObject* parent) : QObject(parent) {
    m_secondPass.setSingleShot(true);
    // Coarse timers may fire up to 5% early; the second pass waits its full delay.
    m_secondPass.setTimerType(Qt::PreciseTimer);
    m_secondPass.setInterval(SecondPassMilliseconds);
    connect(&m_secondPass, &QTimer::timeout, this, [this] { RunPass(2); });
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive)
                ScheduleUpdate(QStringLiteral("ApplicationActive"));
        });
        connect(app, &QGuiApplication::focusWindowChanged, this, &ImageFixBase::OnFocusWindowChanged);
    }
}

void ImageFixBase::OnFocusWindowChanged(QWindow* window) {
    // Deactivation (no window has the focus) needs no reload.
    if (window)
        ScheduleUpdate(QStringLiteral("Activated"));
}

void ImageFixBase::Add(QObject* object, Update update) {
    if (!object || !update)
        return;
    auto it = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.object == object; });
    if (it != m_entries.end())
        it->update = std::move(update);
    else
        m_entries.push_back({object, std::move(update)});
}

void ImageFixBase::Remove(QObject* object) {
    std::erase_if(m_entries, [&](const Entry& e) { return !e.object || e.object == object; });
}

bool ImageFixBase::Contains(const QObject* object) const {
    return std::any_of(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.object == object; });
}

void ImageFixBase::ScheduleUpdate(const QString&) {
    // Asked at every activation: nothing to log until a reload leaves images without a picture.
    QPointer<ImageFixBase> self(this);
    m_debounce.Schedule([self] {
        if (self)
            self->OnUpdateImages();
    });
}

void ImageFixBase::OnUpdateImages() {
    // A new cycle's first pass covers what a pending second pass would.
    m_secondPass.stop();
    if (RunPass(1) > 0)
        m_secondPass.start();
}

int ImageFixBase::RunPass(int pass) {
    std::erase_if(m_entries, [](const Entry& e) { return !e.object; });
    // An update may add or remove entries: walk a copy, skipping what went meanwhile.
    const std::vector<Entry> entries = m_entries;
    int failures = 0;
    for (const Entry& entry : entries) {
        if (!entry.object || !Contains(entry.object))
            continue;
        if (!entry.update())
            ++failures;
    }
    if (pass == 2 && failures > 0)
        qCInfo(lcImageFix) << failures << "images still have no picture after a reload";
    emit passFinished(pass, failures);
    return failures;
}

} // namespace controls
