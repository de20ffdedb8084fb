#include "shell/dialogs/HelpWebEngine.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view kSourceFileFlag = "--source-file=";

// GoogleTest's filter wildcards: '*' any run of characters, '?' one character.
bool wildcardMatch(std::string_view pattern, std::string_view text) {
    std::size_t p = 0, t = 0, star = std::string_view::npos, resume = 0;
    while (t < text.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == text[t])) {
            ++p;
            ++t;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = t;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            t = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

bool matchesAny(std::string_view patterns, std::string_view name) {
    while (!patterns.empty()) {
        const std::size_t colon = patterns.find(':');
        if (wildcardMatch(patterns.substr(0, colon), name)) return true;
        if (colon == std::string_view::npos) break;
        patterns.remove_prefix(colon + 1);
    }
    return false;
}

// Whether a test's full name passes a filter "positive[-negative]".
bool passesFilter(std::string_view filter, std::string_view name) {
    const std::size_t dash = filter.find('-');
    const std::string_view positive = filter.substr(0, dash);
    const bool included = positive.empty() || matchesAny(positive, name);
    return included && (dash == std::string_view::npos || !matchesAny(filter.substr(dash + 1), name));
}

bool sameFileName(std::string_view path, std::string_view name) {
    return path.size() >= name.size() && path.substr(path.size() - name.size()) == name &&
           (path.size() == name.size() || path[path.size() - name.size() - 1] == '/');
}

// Narrows the run to the tests written in one source file (within whatever
// --gtest_filter already allows). False when that file has no tests here.
bool keepOnlyTestsOf(std::string_view file) {
    const std::string userFilter = GTEST_FLAG_GET(filter);
    const ::testing::UnitTest& all = *::testing::UnitTest::GetInstance();
    bool found = false;
    std::string names;
    for (int s = 0; s < all.total_test_suite_count(); ++s) {
        const ::testing::TestSuite& suite = *all.GetTestSuite(s);
        for (int i = 0; i < suite.total_test_count(); ++i) {
            const ::testing::TestInfo& test = *suite.GetTestInfo(i);
            if (!sameFileName(test.file(), file)) continue;
            found = true;
            const std::string name = std::string(suite.name()) + '.' + test.name();
            if (!passesFilter(userFilter, name)) continue;
            names += (names.empty() ? "" : ":") + name;
        }
    }
    GTEST_FLAG_SET(filter, names.empty() ? std::string("-*") : names);
    return found;
}

}  // namespace

// Every test binary shares this main: tests of Qt GUI classes need a
// QGuiApplication, and tests never need a real display. A folder's test files
// share one binary; "--source-file=<name>_test.cpp" runs one file's tests.
int main(int argc, char** argv) {
    std::string sourceFile;
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg.substr(0, kSourceFileFlag.size()) == kSourceFileFlag)
            sourceFile = arg.substr(kSourceFileFlag.size());
        else
            args.push_back(argv[i]);
    }
    argc = static_cast<int>(args.size());
    args.push_back(nullptr);
    argv = args.data();

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The help page's web view runs only in the test files that ask for it;
    // there every address but loopback goes to a closed loopback port, so no
    // host name is ever looked up.
    if (qEnvironmentVariableIsSet("STITCHWORK_TEST_WEB_ENGINE")) {
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--proxy-server=http://127.0.0.1:9");
        shell::PrepareHelpWebEngine();
    }
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    if (!sourceFile.empty() && !keepOnlyTestsOf(sourceFile)) {
        std::fprintf(stderr, "no tests from %s in this binary\n", sourceFile.c_str());
        return 1;
    }
    return RUN_ALL_TESTS();
}
