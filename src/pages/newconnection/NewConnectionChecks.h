#pragma once
// Small checks the wizard's view-model files share.
#include "pages/newconnection/NewConnectionViewModel.h"

#include <QPointer>
#include <QString>

#include <optional>

namespace pages::newconnection_checks {

// Still there and not closed: a coroutine that resumes after the page went
// must touch nothing.
inline bool Alive(const QPointer<NewConnectionViewModel>& self) { return self && !self->IsClosed(); }

inline bool Blank(const std::optional<QString>& text) { return !text || text->trimmed().isEmpty(); }

} // namespace pages::newconnection_checks
