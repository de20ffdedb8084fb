#pragma once
// One program per data folder. The first start holds a lock file in the data
// folder for as long as it runs and listens on a local socket in the user's
// runtime folder, named after the data folder; a later start asks it to bring
// its window to the front (and to open the file it was given) and ends, so
// two programs never share one project store, one list of unfinished saves or
// one preferences file. A lock that no running program holds (its holder
// crashed, the machine lost power while it was written) is taken over and its
// socket replaced; one that cannot be judged from here ends the start with a
// message that says how to free it. The lock is held until the process ends,
// after the application object has waited for its threads.
#include <QLocalSocket>
#include <QObject>
#include <QSocketNotifier>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <memory>

namespace app {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    enum class Claim {
        Own,        // this is the only program over the folder; it now listens
        HandedOver, // the running program brought its window to the front
        Unanswered, // a running program holds the folder but did not answer in time, or cannot be reached
        Blocked,    // the folder cannot be locked, or its lock cannot be judged from here
    };

    static constexpr const char* LockFileName = "stitchwork.lock";
    // What a later start sends, and what the running program answers once its window is in front.
    static constexpr const char* ActivateRequest = "activate\n";
    static constexpr const char* ActivatedAnswer = "activated\n";
    // Or, to have a file opened there: "open ", the file's absolute path
    // percent-encoded, "\n"; answered once the window is in front. Either is
    // served only while the later start waits: one that closed its end first
    // (its wait ran out, it was ended) has said it was not handed over.
    static constexpr const char* OpenRequest = "open ";
    static constexpr const char* OpeningAnswer = "opening\n";
    // The longest path a request may carry, in bytes.
    static constexpr int MaxPathBytes = 4096;
    // A connection that has not sent its request by then is closed.
    static constexpr int IdleConnectionMs = 3000;

    explicit SingleInstance(QString dataFolder, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Takes the folder, or hands this start to the program that has it,
    // waiting at most `waitMs` for it to answer (it may itself be starting).
    Claim Take(int waitMs = 30000);
    // The file a hand-over asks the running program to open (an absolute path); before Take.
    void SetFileToOpen(const QString& absolutePath) { m_fileToOpen = absolutePath; }
    // After HandedOver: the running program took the file (an older one only brings its window forward).
    bool FileHandedOver() const { return m_fileHandedOver; }
    // Why this start ends, as written to standard error, after Unanswered or Blocked.
    QString Refusal() const { return m_refusal; }

    // Where the running program listens: in the user's runtime folder, a name
    // made from the data folder; where that path is too long for a socket, in
    // a folder of the user's own under the temporary folder. The first the
    // system takes is used; a later start tries each.
    static QStringList SocketPaths(const QString& dataFolder);
    static QString SocketPath(const QString& dataFolder) { return SocketPaths(dataFolder).value(0); }

signals:
    // A later start asks for the window; handlers run before it is answered.
    void activationRequested();
    // Then, for a request that carries a file: its absolute path, as sent.
    void openRequested(const QString& path);

private:
    struct Holder;
    struct Asked;
    enum class Verdict;
    bool CreateLock(const QString& path, int& error);
    Verdict Judge(const QString& path, Holder& holder, const Asked& asked) const;
    Asked AskRunning(const QStringList& paths, int waitMs);
    bool AskAt(const QString& path, const QByteArray& request, int waitMs, Asked& asked);
    bool Listen();
    void KeepListening();
    bool ListenAt(const QString& path);
    void Accept();
    void Serve(int descriptor);
    void Answer(QLocalSocket* socket);
    void ResumeAccepting();
    void Drop(QLocalSocket* socket);

    QString m_dataFolder;
    QString m_refusal;
    int m_lock = -1;
    QString m_lockPath;
    int m_listener = -1;
    QString m_socketPath;
    unsigned long m_socketInode = 0;
    std::unique_ptr<QSocketNotifier> m_accepting;
    std::unique_ptr<QTimer> m_socketCheck;
    // Open connections that have not sent a whole request, oldest first.
    QList<QLocalSocket*> m_waiting;
    int m_connections = 0;
    bool m_acceptPaused = false;
    bool m_acceptQueued = false;
    QString m_fileToOpen;
    bool m_fileHandedOver = false;
};

} // namespace app
