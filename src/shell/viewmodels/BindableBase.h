#pragma once
// Property storage with change notification for view models: a setter emits
// the property's NOTIFY only when the value changes; every raise is also
// reported by name through propertyRaised (tests record the order).
#include <QMetaMethod>
#include <QObject>

namespace shell {

class BindableBase : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Emits the NOTIFY signal of the named property (and propertyRaised).
    void RaisePropertyChanged(const char* name);

signals:
    void propertyRaised(const QString& name);

protected:
    template <class T, class C>
    bool SetProperty(T& field, const T& value, void (C::*notify)()) {
        if (field == value)
            return false;
        field = value;
        emit(static_cast<C*>(this)->*notify)();
        // The name is looked up only for a listener: thousands of list entries are set up unheard.
        static const QMetaMethod raised = QMetaMethod::fromSignal(&BindableBase::propertyRaised);
        if (isSignalConnected(raised))
            emit propertyRaised(PropertyNameOf(QMetaMethod::fromSignal(notify)));
        return true;
    }

private:
    QString PropertyNameOf(const QMetaMethod& notify) const;
};

} // namespace shell
