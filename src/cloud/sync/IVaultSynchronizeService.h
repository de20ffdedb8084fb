#pragma once
// Copies the recent local projects into the user's vault. One run at a time;
// runs are started on the UI thread by the file panels, the home and welcome
// pages, the editor after a save and the application on resume.
#include <QCoro/QCoroTask>

namespace cloud {

class IVaultSynchronizeService {
public:
    virtual ~IVaultSynchronizeService() = default;

    // True when the run completed, also with nothing to do; false when another
    // run was active or the run stopped on an error.
    virtual QCoro::Task<bool> SynchronizeOnDemandAsync() = 0;
    // Whether no recent project waits for upload; reads the store each time.
    virtual bool AllFilesSynchronized() = 0;
};

} // namespace cloud
