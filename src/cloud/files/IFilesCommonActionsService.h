#pragma once
// The vault-card actions the file panels share: rename, delete and download of
// a card's vault file. Each reports its own failures in an alert.
#include <QCoro/QCoroTask>

namespace cloud {

class FileCardCollection;
class FileCardViewModel;

class IFilesCommonActionsService {
public:
    virtual ~IFilesCommonActionsService() = default;

    // Started and not awaited: prompts for the new name, renames the card in place.
    virtual void RenameRemote(FileCardViewModel* selectedFile, FileCardCollection* files) = 0;
    // True when the vault file was deleted and its card removed from files.
    virtual QCoro::Task<bool> DeleteRemote(FileCardViewModel* selectedFile, FileCardCollection* files) = 0;
    // Started and not awaited: downloads the file and offers it for saving.
    virtual void DownloadRemote(FileCardViewModel* selectedFile) = 0;
};

} // namespace cloud
