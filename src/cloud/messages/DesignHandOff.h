#pragma once
// Pushed designs arrive on the message thread; a page view model takes them on
// its own thread, through its HandleLarkspurDesign.
#include "cloud/messages/ILarkspurMessageReceiver.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QMetaObject>
#include <QString>

namespace cloud {

// Queued to the page's thread; dropped if the page goes first.
template <class T>
QCoro::Task<> HandDesignToPage(T* vm, QByteArray data, LarkspurDataType dataType, QString filename, QString sender) {
    QMetaObject::invokeMethod(
        vm,
        [vm, data = std::move(data), dataType, filename = std::move(filename), sender = std::move(sender)] {
            vm->HandleLarkspurDesign(data, dataType, filename, sender);
        },
        Qt::QueuedConnection);
    co_return;
}

} // namespace cloud
