#pragma once
// Links the test pages' QML module into a test program. Test files include
// this rather than writing the import out, so a batch of them imports it once.
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Stitchwork_TestPagesPlugin)
