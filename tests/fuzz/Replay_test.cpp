// Every fuzz target over its seeds and over every input that once made it
// fail, so a fault fuzzing found does not come back.
#include "FuzzTarget.h"
#include "TestPaths.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

namespace fuzzing {
namespace {

struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::map<std::string, Body>& targets() {
    static std::map<std::string, Body> all;
    return all;
}

} // namespace

bool Register(const char* name, Body body) {
    targets().emplace(name, body);
    return true;
}

void Fail(const std::string& what) { throw Failure(what); }

} // namespace fuzzing

namespace {

const char* const kKinds[] = {"corpus", "found"};

QDir inputs(const char* kind, const std::string& target = {}) {
    return QDir(testing_support::SourcePath(QStringLiteral("/fuzz/%1/%2").arg(kind, QString::fromStdString(target))));
}

std::vector<std::string> names() {
    std::vector<std::string> all;
    for (const auto& [name, body] : fuzzing::targets())
        all.push_back(name);
    return all;
}

class FuzzReplay : public testing::TestWithParam<std::string> {};

TEST_P(FuzzReplay, SeedsAndInputsThatOnceFailedPass) {
    const fuzzing::Body body = fuzzing::targets().at(GetParam());
    int seeds = 0;
    for (const char* kind : kKinds) {
        for (const QFileInfo& info : inputs(kind, GetParam()).entryInfoList(QDir::Files, QDir::Name)) {
            SCOPED_TRACE(info.filePath().toStdString());
            QFile file(info.filePath());
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            try {
                body(fuzzing::Input(reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size())));
            } catch (const fuzzing::Failure& failure) {
                ADD_FAILURE() << failure.what();
            } catch (const std::exception& e) {
                ADD_FAILURE() << "threw " << e.what();
            }
            seeds += kind == kKinds[0];
        }
    }
    EXPECT_GT(seeds, 0) << "every target keeps seeds";
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, testing::ValuesIn(names()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

TEST(FuzzInputs, EveryFolderBelongsToATarget) {
    for (const char* kind : kKinds)
        for (const QString& folder : inputs(kind).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            EXPECT_TRUE(fuzzing::targets().count(folder.toStdString())) << kind << "/" << folder.toStdString();
}

} // namespace
