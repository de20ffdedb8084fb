// A huge file that begins as a design is held once while it is read and
// refused, not twice (the file's text and a copy for the parser).
#include "ChildPeak.h"

#include "document/CraftingDocument.h"
#include "document/CraftingDocumentOpenSaveException.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <string>

namespace document {
namespace {

constexpr std::size_t kHugeKyxBytes = std::size_t(192) << 20;
const std::string kHugeKyxHead = "<kyx version=\"1.0\" width=\"300mm\" height=\"200mm\">";

// The head, then zero bytes to the size: a sparse file, written at once.
void writeZeroFilled(const std::string& path) {
    std::ofstream(path, std::ios::binary) << kHugeKyxHead;
    std::filesystem::resize_file(path, kHugeKyxBytes);
}

// The head, then one comment to the size.
void writeLongComment(const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    out << kHugeKyxHead << "<!--";
    const std::string chunk(std::size_t(1) << 20, 'x');
    std::size_t written = kHugeKyxHead.size() + 4;
    while (written + chunk.size() + 10 < kHugeKyxBytes) {
        out.write(chunk.data(), std::streamsize(chunk.size()));
        written += chunk.size();
    }
    out << "--></kyx>";
}

TEST(KyxReadPeak, AHugeFileRefusedAsItIsReadIsHeldOnce) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const struct {
        const char* name;
        void (*write)(const std::string&);
        const char* refusal;
    } cases[] = {
        {"zero bytes after the head", writeZeroFilled, "Failed in OpenKYX - not valid xml."},
        {"a long comment after the head", writeLongComment,
         "Failed in OpenKYX - bad kyx structure - bad child element - cannot decode."},
    };
    constexpr int kRefused = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.filePath(QStringLiteral("huge.kyx")).toStdString();
        c.write(path);
        const std::optional<testing_support::ChildPeak> run = testing_support::RunMeasuredInChild([&] {
            std::ifstream in(path, std::ios::binary);
            auto doc = CraftingDocument::Create();
            try {
                doc->OpenKYX(in);
            } catch (const CraftingDocumentOpenSaveException& e) {
                return std::string(e.what()) == c.refusal ? kRefused : 0;
            }
            return 0;
        });
        ASSERT_TRUE(run);
        EXPECT_EQ(run->result, kRefused);
        const double fileMiB = double(kHugeKyxBytes) / (1 << 20);
        EXPECT_LT(run->peakGrowthMiB, 1.4 * fileMiB) << "held twice";
        std::filesystem::remove(path);
    }
}

} // namespace
} // namespace document
