#pragma once
// One embroidery machine of the machine catalogue.
#include <QString>

#include <vector>

namespace shell {

struct Machine {
    QString ProductIdentifier;
    QString ProductName;
    // The configuration key of the machine's hoop list ("rb_hoops", "brandel_hoops").
    QString HoopList;
    std::vector<QString> SupportedHoopIdentifiers;
    // False when the record had no "supported-hoop-identifiers".
    bool HasSupportedHoopIdentifiers = false;
};

} // namespace shell
