#pragma once
// The navigation-parameter keys of the embroidery-design popups: each key's
// text is its member's name.
#include "cloud/hub/HubRecords.h"

#include <QMetaType>
#include <QString>

#include <memory>

namespace pages {

enum class SuccessPopupPageKeys { Machine = 0, SelectedHoop = 1, Title = 2, Message = 3, Name = 4 };

inline QString KeyText(SuccessPopupPageKeys key) {
    switch (key) {
    case SuccessPopupPageKeys::Machine: return QStringLiteral("Machine");
    case SuccessPopupPageKeys::SelectedHoop: return QStringLiteral("SelectedHoop");
    case SuccessPopupPageKeys::Title: return QStringLiteral("Title");
    case SuccessPopupPageKeys::Message: return QStringLiteral("Message");
    case SuccessPopupPageKeys::Name: return QStringLiteral("Name");
    }
    return {};
}

} // namespace pages

// A hub machine travels in navigation parameters as the very record the cloud client returned.
Q_DECLARE_METATYPE(std::shared_ptr<cloud::MachineDescription>)
