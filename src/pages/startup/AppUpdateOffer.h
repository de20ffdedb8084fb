#pragma once
// The offer of a newer application version, shown the same way at start-up
// and from the About page: for a 200 reply that carries a download address,
// an action sheet with Download and Cancel; Download opens the address in the
// desktop's browser. Any other reply offers nothing.
#include <QCoro/QCoroTask>

#include <memory>

namespace cloud {
struct UpdateCheckResponse;
}
namespace shell {
class II18n;
class IPageDialogService;
} // namespace shell

namespace pages {

// Throws when the address cannot be made into an absolute one.
QCoro::Task<> OfferAppUpdate(cloud::UpdateCheckResponse reply, std::shared_ptr<shell::IPageDialogService> dialog,
                             std::shared_ptr<shell::II18n> i18n);

} // namespace pages
