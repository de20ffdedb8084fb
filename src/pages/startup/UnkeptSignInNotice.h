#pragma once
// Tells the user, once per session, that the secure storage keeps the sign-in
// for this session only (no keyring could be reached): they can sign in, and
// are signed out when the application ends.
#include <QCoro/QCoroTask>

#include <memory>

namespace cloud {
class ISecureStorage;
}
namespace shell {
class II18n;
class IPageDialogService;
} // namespace shell

namespace pages {

// The alert, when the storage has a notice to give and nobody took it yet.
QCoro::Task<> TellOnceIfTheSignInIsNotKept(std::shared_ptr<cloud::ISecureStorage> storage,
                                          std::shared_ptr<shell::IPageDialogService> dialog,
                                          std::shared_ptr<shell::II18n> i18n);

} // namespace pages
