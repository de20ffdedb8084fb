#include "shell/viewmodels/BindableBase.h"

#include <QMetaProperty>

namespace shell {

void BindableBase::RaisePropertyChanged(const char* name) {
    const QMetaObject* meta = metaObject();
    const int index = meta->indexOfProperty(name);
    if (index >= 0) {
        const QMetaMethod notify = meta->property(index).notifySignal();
        if (notify.isValid() && notify.parameterCount() == 0)
            notify.invoke(this, Qt::DirectConnection);
    }
    emit propertyRaised(QString::fromLatin1(name));
}

QString BindableBase::PropertyNameOf(const QMetaMethod& notify) const {
    const QMetaObject* meta = metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (property.hasNotifySignal() && property.notifySignal() == notify)
            return QString::fromLatin1(property.name());
    }
    return QString::fromLatin1(notify.name());
}

} // namespace shell
