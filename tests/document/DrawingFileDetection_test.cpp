#include "document/kyx/DrawingFileDetection.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sstream>
#include <string>

using namespace document;
namespace dfd = document::DrawingFileDetection;

namespace {

std::span<const std::uint8_t> bytes(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

} // namespace

TEST(DrawingFileDetection, FormatFromFirstBytesAndStreamRewound) {
    const std::string longComment = "<!--" + std::string(1200, 'c') + "-->";
    const std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    const struct {
        const char* name;
        std::string text;
        EVectorFormat expected;
    } cases[] = {
        {"kyx naming svg later", R"(<kyx version="1.0"><path name="<svg"/></kyx>)", EVectorFormat::kyx},
        {"svg naming kyx later", R"(<svg><desc>&lt;kyx</desc></svg>)", EVectorFormat::svg},
        {"svg after a long comment", "<?xml version='1.0'?>" + longComment + "\n<svg width='1'/>", EVectorFormat::svg},
        {"other element after a long comment", longComment + "<html/>", EVectorFormat::none},
        {"prefixed svg after a long comment", longComment + "<s:svg xmlns:s='u'/>", EVectorFormat::none},
        {"doctype before svg", "<!DOCTYPE svg [" + std::string(1100, ' ') + "]><svg/>", EVectorFormat::none},
        {"broken xml", longComment + "<svg", EVectorFormat::none},
        {"png", png, EVectorFormat::none},
        {"empty", "", EVectorFormat::none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::istringstream stream(c.text);
        EXPECT_EQ(dfd::DetectVectorFormat(stream), c.expected);
        EXPECT_EQ(stream.tellg(), 0);
        EXPECT_TRUE(stream.good());
    }
}

// The probe reads whole files only up to its cap: an SVG whose root comes
// after a long comment is found, while a file above the cap is refused from
// its size without being read (a sparse file: nothing of it is on disk).
TEST(DrawingFileDetection, ProbeReadsNoFileAboveItsCap) {
    QTemporaryDir dir;
    const struct {
        const char* name;
        std::uintmax_t sparseSize;
        EVectorFormat expected;
    } cases[] = {
        {"below the cap", 0, EVectorFormat::svg},
        {"far above the cap", std::uintmax_t(dfd::kMaxProbeBytes) * 1024, EVectorFormat::none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = dir.filePath("drawing.svg").toStdString();
        {
            std::ofstream file(name, std::ios::binary | std::ios::trunc);
            file << "<!--" << std::string(2000, ' ') << "--><svg/>";
        }
        if (c.sparseSize) std::filesystem::resize_file(name, c.sparseSize);
        std::ifstream file(name, std::ios::binary);
        EXPECT_EQ(dfd::DetectVectorFormat(file), c.expected);
        EXPECT_EQ(file.tellg(), 0);
    }
}

TEST(DrawingFileDetection, IndexOfNeedsTheWholeNeedle) {
    const struct {
        std::string haystack;
        std::string needle;
        std::int32_t expected;
    } cases[] = {
        {"ab<kyx", "<kyx", 2},
        {"<kyx<kyx", "<kyx", 0},
        {"abc<ky", "<kyx", dfd::kNotFound},
        {"abc<", "<kyx", dfd::kNotFound},
        {"", "<kyx", dfd::kNotFound},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.haystack);
        EXPECT_EQ(dfd::IndexOf(bytes(c.haystack), bytes(c.needle)), c.expected);
    }
}
