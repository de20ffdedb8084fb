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

} // namespace shell
