#include "shell/navigation/ViewFactory.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlIncubationController>
#include <QQuickItem>
#include <QTimer>

#include <algorithm>

namespace shell {
namespace {

// How long a turn of the event loop may spend building views: well inside a
// frame, so input and drawing go on while a page is built.
constexpr int BuildSliceMs = 4;

QVariantMap ViewModelProperty(QObject* viewModel) {
    QVariantMap properties;
    if (viewModel) {
        QQmlEngine::setObjectOwnership(viewModel, QQmlEngine::CppOwnership);
        properties.insert(QStringLiteral("vm"), QVariant::fromValue(viewModel));
    }
    return properties;
}

} // namespace

class SlicedIncubation final : public QObject, public QQmlIncubationController {
public:
    explicit SlicedIncubation(QObject* parent) : QObject(parent) {
        m_turn.setInterval(0);
        QObject::connect(&m_turn, &QTimer::timeout, this, [this] {
            incubateFor(BuildSliceMs);
            if (incubatingObjectCount())
                return;
            m_turn.stop();
            for (ViewBuild* build : std::exchange(m_waiting, {}))
                build->Finish();
        });
    }

    // Finishes the build once nothing is left to build.
    void FinishWhenIdle(ViewBuild* build) {
        if (!incubatingObjectCount())
            build->Finish();
        else
            m_waiting.push_back(build);
    }
    void Forget(ViewBuild* build) { std::erase(m_waiting, build); }

protected:
    void incubatingObjectCountChanged(int count) override {
        if (count && !m_turn.isActive())
            m_turn.start();
    }

private:
    QTimer m_turn;
    std::vector<ViewBuild*> m_waiting;
};

void ReleaseView(QQuickItem* view, std::unique_ptr<QObject> viewModel, bool later) {
    if (later) {
        if (view)
            view->deleteLater();
        if (viewModel)
            viewModel.release()->deleteLater();
    } else {
        delete view;
        viewModel.reset();
    }
}

ViewFactory::ViewFactory(QQmlEngine& engine) : m_engine(engine) {
    // One controller for the engine, whichever window asks first; it goes with the engine.
    if (!engine.incubationController())
        engine.setIncubationController(new SlicedIncubation(&engine));
}
ViewFactory::~ViewFactory() = default;

QByteArray ViewFactory::Document(const QString& module, const QString& type) {
    // Qt 6.4 has no loadFromModule: a one-line document importing the module.
    return QStringLiteral("import %1\n%2 {}\n").arg(module, type).toUtf8();
}

QQmlComponent* ViewFactory::Component(const QString& module, const QString& type, QString* error) {
    const QString key = module + QLatin1Char(' ') + type;
    auto it = m_components.find(key);
    if (it == m_components.end()) {
        auto component = std::make_unique<QQmlComponent>(&m_engine);
        component->setData(Document(module, type), QUrl());
        it = m_components.emplace(key, std::move(component)).first;
    }
    if (it->second->isError()) {
        *error = it->second->errorString();
        return nullptr;
    }
    return it->second.get();
}

QQuickItem* ViewFactory::Create(const QString& module, const QString& type, QObject* viewModel, QQuickItem* parent,
                                QString* error) {
    QQmlComponent* component = Component(module, type, error);
    if (!component)
        return nullptr;
    const QVariantMap properties = ViewModelProperty(viewModel);
    // Built in steps so that an object whose required properties stay unset is
    // ours to delete (createWithInitialProperties leaks it on 6.4).
    QObject* object = component->beginCreate(m_engine.rootContext());
    if (object) {
        component->setInitialProperties(object, properties);
        component->completeCreate();
        if (component->isError()) {
            *error = component->errorString();
            delete object;
            return nullptr;
        }
    }
    auto* item = qobject_cast<QQuickItem*>(object);
    if (!item) {
        *error = object ? QStringLiteral("%1 is not a visual item").arg(type) : component->errorString();
        delete object;
        return nullptr;
    }
    QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
    item->setParent(parent);
    item->setParentItem(parent);
    return item;
}

std::unique_ptr<ViewBuild> ViewFactory::Begin(const QString& module, const QString& type, QObject* viewModel,
                                              QQuickItem* parent, QString* error) {
    QQmlComponent* component = Component(module, type, error);
    if (!component)
        return nullptr;
    auto build = std::make_unique<ViewBuild>(parent, type, dynamic_cast<SlicedIncubation*>(m_engine.incubationController()));
    build->setInitialProperties(ViewModelProperty(viewModel));
    component->create(*build, m_engine.rootContext());
    return build;
}

ViewBuild::ViewBuild(QQuickItem* parent, QString type, SlicedIncubation* slices)
    : QQmlIncubator(Asynchronous), m_parent(parent), m_type(std::move(type)), m_slices(slices) {}

ViewBuild::~ViewBuild() {
    if (m_slices)
        m_slices->Forget(this);
    QObject* built = isReady() && !m_taken ? object() : nullptr;
    clear();
    delete built;
}

void ViewBuild::setInitialState(QObject* object) {
    QQmlIncubator::setInitialState(object);
    // Out of the window while it is built (an item in a window costs far more
    // to build), and hidden until the navigation shows it.
    if (auto* item = qobject_cast<QQuickItem*>(object)) {
        QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
        item->setVisible(false);
        item->setParent(m_parent);
    }
}

void ViewBuild::statusChanged(Status status) {
    if (status == Loading || status == Null)
        return;
    if (status == Error) {
        QStringList causes;
        for (const QQmlError& cause : errors())
            causes.append(cause.toString());
        m_error = causes.join(QLatin1Char('\n'));
    } else if (!qobject_cast<QQuickItem*>(object())) {
        m_error = QStringLiteral("%1 is not a visual item").arg(m_type);
    } else if (m_slices) {
        m_slices->FinishWhenIdle(this);
        return;
    }
    Finish();
}

void ViewBuild::Finish() {
    if (std::exchange(m_finished, true))
        return;
    if (Done)
        Done();
}

QQuickItem* ViewBuild::Take() {
    if (m_taken || !isReady() || !m_error.isEmpty())
        return nullptr;
    m_taken = true;
    auto* item = qobject_cast<QQuickItem*>(object());
    item->setParentItem(m_parent);
    return item;
}

QString ViewBuild::Failure() const { return m_error; }

} // namespace shell
