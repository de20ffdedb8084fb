#pragma once
// The vault service: each account's files kept in memory, and with a data
// folder also in vault.json there, rewritten after every change (a page holds
// PageSize files, pageIndex counts from 1 and 0 is the first page too), uploads read from a multipart body
// (name = file name without its last extension, type = that extension in
// lower case), versions rising with every update, DELETE moving a file to the
// trash. Searches filter by type, starred, selected albums and files in no
// album, and sort as asked (last modified, name, type or size; asc or desc)
// before they are paged; the albums come from the album fixture. A kyx file's embedded PNG is
// its thumbnail, served without session headers. A file of another account
// answers 404.
#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>
#include <vector>

namespace cloudtest {

class AccountStore;
class RouteTable;

// The files of every account. Tests star files and put them into albums
// here, as the service's web site would.
class VaultFiles {
public:
    // dataFolder empty: nothing is read or written.
    explicit VaultFiles(QString dataFolder = {});
    ~VaultFiles();

    // False when the account has no such file (or no such album).
    bool Star(const QString& email, const QString& fileId, bool starred = true);
    bool PlaceInAlbum(const QString& email, const QString& fileId, const QString& albumId);
    // Drops all of the account's files, the trash included (frees their memory).
    void Forget(const QString& email);

    // The account's files as stored, trash included, in upload order.
    struct File {
        QString id;
        QString name;
        QString type;
        QByteArray content;
        int version = 0;
        bool inTrash = false;
    };
    std::vector<File> Files(const QString& email) const;
    // The contents of the account's files of that name outside the trash, in upload order.
    QList<QByteArray> LiveContents(const QString& email, const QString& name) const;

    struct State;
    State& state() { return *m_state; }

private:
    std::unique_ptr<State> m_state;
};

namespace VaultRoutes {
inline constexpr int PageSize = 20;
void Register(RouteTable& routes, AccountStore& accounts, VaultFiles& files);
} // namespace VaultRoutes

} // namespace cloudtest
