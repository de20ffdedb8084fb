#pragma once
// Files a later start hands to this program (a double click on a design while
// the program runs): each opens in the window as a new project on that file,
// as one opened from the device does. The file is checked and read as a
// command-line file is, on a worker, under the busy sign of the page on screen
// (Home's, whose Cancel gives the read up, or the editor's); only once it has
// been read comes the close question for unsaved work (the answer None keeps
// the work and drops the file). What cannot be opened is said in the window,
// naming the file and the reason, with the work on screen untouched and
// nothing asked. One at a time, in the order they came.
#include <QCoro/QCoroTask>
#include <QObject>
#include <QStringList>

namespace shell {
class ServiceRegistry;
}

namespace app {

class HandedOverFiles : public QObject {
    Q_OBJECT
public:
    explicit HandedOverFiles(shell::ServiceRegistry& registry, QObject* parent = nullptr);

    void Open(const QString& path);

private:
    QCoro::Task<> OpenInTurn();

    shell::ServiceRegistry& m_registry;
    QStringList m_pending;
    bool m_opening = false;
};

} // namespace app
