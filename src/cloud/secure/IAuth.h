#pragma once
// What pages use for the signed-in account: its record and logging out.
#include <QCoro/QCoroTask>

#include <optional>

namespace cloud {

struct User;

class IAuth {
public:
    virtual ~IAuth() = default;
    // The signed-in user's record, none when nobody is signed in.
    // forceRefresh is not used: both values give the same result.
    virtual QCoro::Task<std::optional<User>> GetUserAsync(bool forceRefresh) = 0;
    virtual QCoro::Task<> Logout() = 0;
};

class IDeviceIdentifier {
public:
    virtual ~IDeviceIdentifier() = default;
    // This installation's identifier, made on first use and kept until logout.
    virtual QCoro::Task<QString> GetIdentifierAsync() = 0;
};

} // namespace cloud
