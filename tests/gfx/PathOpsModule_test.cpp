#include "gfx/PathOps.h"
#include "gfx/PathOpsModule.h"

#include "LogLines.h"

#include <QTemporaryDir>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <link.h>

#include <cstring>
#include <fstream>
#include <latch>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using gfx::Path;

bool moduleLibraryMapped(const char* name) {
    const auto found = [](dl_phdr_info* info, size_t, void* wanted) {
        return std::strstr(info->dlpi_name, static_cast<const char*>(wanted)) ? 1 : 0;
    };
    return dl_iterate_phdr(found, const_cast<char*>(name)) != 0;
}

// First in the file, so that it runs before any other path operation of this
// process (ctest runs each file in a process of its own).
TEST(PathOpsModuleTest, GeometryLibrariesLoadWithTheFirstOperationFromAnyThread) {
    if (moduleLibraryMapped("libstitchwork_pathops.so"))
        GTEST_SKIP() << "a path operation already ran in this process";
    EXPECT_FALSE(moduleLibraryMapped("lib2geom.so"));

    const Path a = *Path::fromSvgString("M0 0 H10 V10 H0 Z");
    const Path b = *Path::fromSvgString("M5 0 H15 V10 H5 Z");
    constexpr int kThreads = 8;
    std::latch start(kThreads);
    std::vector<std::optional<Path>> results(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&, i] {
            start.arrive_and_wait();
            results[static_cast<size_t>(i)] = gfx::unionOp(a, b);
        });
    }
    for (auto& thread : threads) thread.join();

    for (const auto& result : results) {
        ASSERT_TRUE(result);
        EXPECT_TRUE(result->contains(2, 5) && result->contains(12, 5));
        EXPECT_FALSE(result->contains(16, 5));
        EXPECT_EQ(*result, *results[0]);
    }
    EXPECT_TRUE(moduleLibraryMapped("lib2geom.so"));
}

TEST(PathOpsModuleTest, AFileThatIsNotTheModuleIsRefusedWithTheLoadersReason) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string text = dir.filePath(QStringLiteral("text.so")).toStdString();
    std::ofstream(text) << std::string(100, 'x');
    Dl_info qtCore{};
    ASSERT_NE(dladdr(reinterpret_cast<void*>(&qVersion), &qtCore), 0);
    const std::string library = qtCore.dli_fname;

    const struct {
        std::string file;
        std::string error;
    } cases[] = {
        {"/nonexistent/libstitchwork_pathops.so",
         "/nonexistent/libstitchwork_pathops.so: cannot open shared object file: No such file or directory"},
        {text, text + ": invalid ELF header"},
        {library, library + ": undefined symbol: stitchwork_pathops_table"},
    };
    for (const auto& c : cases) {
        const auto loaded = gfx::pathops::loadModule(c.file);
        EXPECT_EQ(loaded.table, nullptr) << c.file;
        EXPECT_EQ(loaded.error, c.error);
    }
}

TEST(PathOpsModuleTest, NoModuleLoadingIsLoggedWithEachFilesReason) {
    testing_support::LogLines log("stitchwork.gfx.pathops");
    const std::string files[] = {"/nonexistent/a/libstitchwork_pathops.so", "/nonexistent/b/libstitchwork_pathops.so"};

    EXPECT_EQ(gfx::pathops::loadFirstModule(files), nullptr);

    EXPECT_EQ(log.Lines(),
              QStringList{QStringLiteral(
                  "Path operations are unavailable, their module did not load:\n"
                  "  /nonexistent/a/libstitchwork_pathops.so: cannot open shared object file: No such file or directory\n"
                  "  /nonexistent/b/libstitchwork_pathops.so: cannot open shared object file: No such file or directory")});
}

} // namespace
