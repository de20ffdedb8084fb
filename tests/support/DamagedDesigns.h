#pragma once
// Designs damaged as users' files are found damaged (tests/data/document/
// damaged-designs): pictures cut short or garbled after a readable header,
// transforms that overflow to NaN or reach far beyond any view, path data
// with a form feed, a stroke whose curve leaves the float range. Each opens, or is refused with the
// reader's message.
#include "TestPaths.h"

#include <QDir>
#include <QString>
#include <QStringList>

#include <vector>

namespace testing_support {

struct DamagedDesign {
    const char* file;
    const char* refusal; // what opening says; null: it opens
};

inline const std::vector<DamagedDesign>& DamagedDesigns() {
    static const std::vector<DamagedDesign> designs{
        {"jpg-scan-cut.kyx", nullptr},
        {"kyx-closed-path-nan-min.kyx", nullptr},
        {"kyx-formfeed-in-path-min.kyx", nullptr},
        {"kyx-nested-huge-transforms.kyx", nullptr},
        {"kyx-png-10000x10000-short-data.kyx", nullptr},
        {"kyx_open-stroke-arc-nan-to-int.kyx", nullptr},
        {"one-group-1e30.kyx", nullptr},
        {"one-matrix-1e39.kyx", "Failed in OpenKYX - bad number or Base64 data."},
        {"png-100x50-4-rows.kyx", nullptr},
        {"png-100x50-garbage-idat.kyx", nullptr},
        {"two-groups-1e30.kyx", nullptr},
    };
    return designs;
}

inline QString DamagedDesignFolder() { return TestDataPath(QStringLiteral("/document/damaged-designs")); }

inline QString DamagedDesignPath(const DamagedDesign& design) {
    return DamagedDesignFolder() + QLatin1Char('/') + QString::fromLatin1(design.file);
}

// The table names every file of the folder, so a file added there is tried too.
inline QStringList DamagedDesignsMissingFromTheTable() {
    QStringList missing = QDir(DamagedDesignFolder()).entryList({QStringLiteral("*.kyx")}, QDir::Files, QDir::Name);
    for (const DamagedDesign& design : DamagedDesigns())
        missing.removeAll(QString::fromLatin1(design.file));
    return missing;
}

} // namespace testing_support
