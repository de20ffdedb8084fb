#pragma once

#include <QString>

// Folders and programs the tests and benchmarks need. Their absolute paths are
// compiled into TestPaths.cpp alone, so every other test file compiles to the
// same object in any checkout and clones in other folders share the compiler cache.
namespace testing_support {

// tests/data, with `relative` ("/editor/x.kyx") appended.
QString TestDataPath(const QString& relative = {});
// The source root, with `relative` appended.
QString SourcePath(const QString& relative = {});
// The build's folder for screenshots and other artifacts, with `relative` appended.
QString ArtifactsPath(const QString& relative = {});
// A program the build makes, by its target name ("cloud-testserver", "cutter-sim",
// "pavonis-usb-appbridge-sim", ...); fails the process if this build has no such target.
QString ProgramPath(const char* target);

} // namespace testing_support
