#pragma once
// One home network the wizard offers: its name as scanned and the row's
// selection flag. Filled by the wizard's Wi-Fi roads.
#include "NamedChoice.h"

namespace pages {

class SSIDEntry : public NamedChoice {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the wizard")
public:
    using NamedChoice::NamedChoice;
};

} // namespace pages
