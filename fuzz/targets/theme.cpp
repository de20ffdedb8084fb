// The theme's colour sets, read from a file as the application reads them.
#include "FuzzTarget.h"

#include "shell/theme/ColorResources.h"
#include "shell/theme/ThemeColorSets.h"

#include <QTemporaryFile>

STITCHWORK_FUZZ_TARGET(theme) {
    static QTemporaryFile file;
    if (!file.isOpen())
        FUZZ_CHECK(file.open());
    file.resize(0);
    file.seek(0);
    file.write(reinterpret_cast<const char*>(input.data()), qint64(input.size()));
    file.flush();
    shell::ColorResources resources;
    if (shell::ThemeColorSets::Load(resources, file.fileName()))
        shell::ThemeColorSets::Apply(resources, shell::AppTheme::Dark);
}
