#pragma once
// One program per data folder. The first start holds a lock file in the data
// folder for as long as it runs and listens on a local socket in the user's
// runtime folder, named after the data folder; a later start asks it to bring
// its window to the front and ends, so two programs never share one project
// store, one list of unfinished saves or one preferences file. A lock left by
// a program that crashed is taken over (its process is gone) and its socket
// replaced.
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

namespace app {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    enum class Claim {
        Own,        // this is the only program over the folder; it now listens
        HandedOver, // the running program brought its window to the front
        Unanswered, // another program holds the folder but did not answer in time
    };

    static constexpr const char* LockFileName = "stitchwork.lock";
    // What a later start sends, and what the running program answers once its window is in front.
    static constexpr const char* ActivateRequest = "activate\n";
    static constexpr const char* ActivatedAnswer = "activated\n";

    explicit SingleInstance(QString dataFolder, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Takes the folder, or hands this start to the program that has it,
    // waiting at most `waitMs` for it to answer (it may itself be starting).
    Claim Take(int waitMs = 30000);

    // The socket's path: the user's runtime folder, a name made from the data folder.
    static QString SocketPath(const QString& dataFolder);

signals:
    // A later start asks for the window; handlers run before it is answered.
    void activationRequested();

private:
    bool Listen();
    void Answer(QLocalSocket* socket);

    QString m_dataFolder;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer m_server;
};

} // namespace app
