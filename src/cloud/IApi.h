#pragma once
// The account and hub client as its callers see it, slot by slot. The records
// it trades in come with the operations that use them (signing in, hub and
// pushed designs); here they are only named.
#include <QString>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>
#include <vector>

namespace cloud {

struct AddFileMachineStatus;
class MachineDescription;
struct MachineMessageParameter;
struct MachineStatus;
struct UpdateCheckResponse;
struct User;

class IApi {
public:
    virtual ~IApi() = default;

    virtual QString SessionToken() const = 0;
    virtual QCoro::Task<> CheckIfSessionTokenIsOld() = 0;
    // None when the list could not be fetched (reported); callers of one request share its answer.
    virtual QCoro::Task<std::optional<std::vector<std::shared_ptr<MachineDescription>>>> GetMachinesAsync() = 0;
    // None when the hub answered the JSON null; fails with the request's error.
    virtual QCoro::Task<std::optional<MachineStatus>> GetMachineStatus(std::shared_ptr<MachineDescription> machine) = 0;
    // None without a connection or when the service did not deliver the record.
    virtual QCoro::Task<std::optional<User>> GetUserAsync() = 0;
    virtual QCoro::Task<> InitializeAsync() = 0;
    virtual QCoro::Task<bool> VerifyLogin() = 0;
    virtual QCoro::Task<bool> Login(QString name, QString password) = 0;
    virtual QCoro::Task<> Logout() = 0;
    virtual QCoro::Task<> SendMachineMessageAsync(QString id, QString deviceId, std::shared_ptr<MachineDescription> machine,
                                                  std::vector<MachineMessageParameter> parameters) = 0;
    virtual QCoro::Task<> RegisterNotificationToken(QString deviceid, QString platform, QString messageToken) = 0;
    // None when the hub accepted the file; its error report otherwise. A null
    // folder name uploads into the area's root.
    virtual QCoro::Task<std::optional<AddFileMachineStatus>> FileAreaAddFile(QString base64Data, qint32 fileSize,
                                                                             QString filename,
                                                                             QString folderName) = 0;
    virtual QCoro::Task<> RegisterAsync(QString firstName, QString lastName, QString email, QString password,
                                        QString confirmPassword) = 0;
    virtual QCoro::Task<> SetUserCultureAsync(QString culture, QString domain) = 0;
    virtual QCoro::Task<UpdateCheckResponse> CheckUwpAppUpdate(QString currentVersion) = 0;
};

} // namespace cloud
