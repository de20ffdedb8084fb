#pragma once
// Where a help page's navigation may go: only the help address itself stays
// in the help view; another web address goes to the desktop's browser; any
// other scheme (file:, javascript:, data: ...) is refused outright.
#include <QString>

namespace shell {

enum class HelpNavigation { Stay, Launch, Refuse };

// `helpAddress` is the address the help page was opened on; with none, every
// navigation is refused. The comparison is exact: case and a trailing "/" count.
HelpNavigation DecideHelpNavigation(const QString& address, const QString& helpAddress);

// A web view's answer to a navigation request on a page shown at
// `pageAddress`: true to let it go there; another web address then opens in
// the desktop's browser once the view has been told no.
bool FollowWebNavigation(const QString& address, const QString& pageAddress);

} // namespace shell
