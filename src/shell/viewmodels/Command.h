#pragma once
// A command object for controls that take one (execute, canExecute).
#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace shell {

class Command : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by view models")
public:
    using Execute = std::function<void(const QVariant&)>;
    using CanExecute = std::function<bool(const QVariant&)>;

    explicit Command(Execute execute, CanExecute canExecute = {}, QObject* parent = nullptr)
        : QObject(parent), m_execute(std::move(execute)), m_canExecute(std::move(canExecute)) {}

    Q_INVOKABLE bool canExecute(const QVariant& parameter = {}) const {
        return !m_canExecute || m_canExecute(parameter);
    }
    Q_INVOKABLE void execute(const QVariant& parameter = {}) {
        if (canExecute(parameter))
            m_execute(parameter);
    }
    // For controls that run their command without asking (the numeric inputs).
    void executeWithoutCheck(const QVariant& parameter = {}) { m_execute(parameter); }
    void RaiseCanExecuteChanged() { emit canExecuteChanged(); }

signals:
    void canExecuteChanged();

private:
    Execute m_execute;
    CanExecute m_canExecute;
};

} // namespace shell
