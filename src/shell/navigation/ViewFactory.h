#pragma once
// Builds a registered view from its QML module and type, handing it its view
// model as the required property "vm". Components are compiled once and kept.
#include <QByteArray>
#include <QQmlIncubator>
#include <QString>

#include <functional>
#include <map>
#include <memory>

class QObject;
class QQmlComponent;
class QQmlEngine;
class QQuickItem;

namespace shell {

// Frees a view and then its view model. Later: after the current event, since
// the caller may be a handler inside the view.
void ReleaseView(QQuickItem* view, std::unique_ptr<QObject> viewModel, bool later);

class SlicedIncubation;

// A view built over several turns of the event loop, a few milliseconds at a
// time, so that a big page never holds the window. It is done once its parts
// built on their own turns (asynchronous loaders) are built as well. Done is
// called once, from the turn that finishes it (ready or failed). Deleting the
// build stops it.
class ViewBuild final : public QQmlIncubator {
public:
    ViewBuild(QQuickItem* parent, QString type, SlicedIncubation* slices);
    ~ViewBuild();

    std::function<void()> Done;
    bool Finished() const { return m_finished; }
    // The built view, owned by the caller from now on (null unless ready).
    QQuickItem* Take();
    QString Failure() const;

protected:
    void setInitialState(QObject* object) override;
    void statusChanged(Status status) override;

private:
    friend class SlicedIncubation;
    void Finish();

    QQuickItem* m_parent;
    QString m_type;
    SlicedIncubation* m_slices;
    QString m_error;
    bool m_taken = false;
    bool m_finished = false;
};

class ViewFactory {
public:
    explicit ViewFactory(QQmlEngine& engine);
    ~ViewFactory();

    QQmlEngine& Engine() const { return m_engine; }
    // The one-line document a view's component is made from.
    static QByteArray Document(const QString& module, const QString& type);

    // Null, with the cause in error, when the component does not load or
    // build. The item is owned by the caller (and parented to parent).
    QQuickItem* Create(const QString& module, const QString& type, QObject* viewModel, QQuickItem* parent,
                       QString* error);
    // The same, built asynchronously: the view goes under parent, hidden,
    // when taken. Null, with the cause in error, when the component does not load.
    std::unique_ptr<ViewBuild> Begin(const QString& module, const QString& type, QObject* viewModel,
                                     QQuickItem* parent, QString* error);

private:
    QQmlComponent* Component(const QString& module, const QString& type, QString* error);

    QQmlEngine& m_engine;
    std::map<QString, std::unique_ptr<QQmlComponent>> m_components;
};

} // namespace shell
