#include "shell/viewmodels/BindableBase.h"

#include <QMetaProperty>

#include <map>
#include <utility>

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
    // A property naming a class's signal is that class's own or a subclass's,
    // and the class's own comes first: found among them, the name holds for
    // every object and is kept (the editor's view model has hundreds).
    const QMetaObject* declaring = notify.enclosingMetaObject();
    thread_local std::map<std::pair<const QMetaObject*, int>, QString> kept;
    const std::pair key{declaring, notify.methodIndex()};
    if (const auto found = kept.find(key); found != kept.end())
        return found->second;
    for (int i = declaring->propertyOffset(); i < declaring->propertyCount(); ++i) {
        const QMetaProperty property = declaring->property(i);
        if (property.hasNotifySignal() && property.notifySignal() == notify)
            return kept.emplace(key, QString::fromLatin1(property.name())).first->second;
    }
    const QMetaObject* meta = metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (property.hasNotifySignal() && property.notifySignal() == notify)
            return QString::fromLatin1(property.name());
    }
    return QString::fromLatin1(notify.name());
}

} // namespace shell
