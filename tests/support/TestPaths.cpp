#include "TestPaths.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace testing_support {

namespace {

struct Program {
    const char* target;
    const char* path;
};

// Filled from the build's targets (see the top-level CMakeLists.txt).
constexpr Program kPrograms[] = {
#include "TestPrograms.inc"
    {"", ""},
};

} // namespace

QString TestDataPath(const QString& relative) {
    return QStringLiteral(STITCHWORK_TEST_DATA) + relative;
}

QString SourcePath(const QString& relative) {
    return QStringLiteral(STITCHWORK_SOURCE_DIR) + relative;
}

QString ArtifactsPath(const QString& relative) {
    return QStringLiteral(STITCHWORK_TEST_ARTIFACTS) + relative;
}

QString ProgramPath(const char* target) {
    for (const Program& program : kPrograms) {
        if (std::strcmp(program.target, target) == 0) return QString::fromUtf8(program.path);
    }
    std::fprintf(stderr, "ProgramPath: this build makes no program \"%s\"\n", target);
    std::abort();
}

} // namespace testing_support
