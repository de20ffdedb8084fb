// What a picture costs to open and to decode: the memory a file makes the
// decoder take follows what the picture needs, not what the file claims, and
// a decode shared by several callers stops for one of them without being
// left half-done for the others.
#include "ChildPeak.h"
#include "TestPaths.h"

#include "document/CraftingDocument.h"
#include "document/CraftingDocumentOpenSaveException.h"
#include "document/image/EncodedPicture.h"
#include "document/kyx/Base64.h"
#include "document/kyx/ICraftingDocumentExtensions.h"
#include "gfx/CancelScope.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <future>
#include <iterator>
#include <thread>

namespace document {
namespace {

std::string PictureCostFile(const std::string& relative) {
    std::ifstream in(testing_support::TestDataPath().toStdString() + relative, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::string PictureCostBase64(const std::string& relative) {
    const std::string bytes = PictureCostFile(relative);
    return Base64::Encode({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
}

// Opening reads a picture's header; decoding takes its pixels and no more.
TEST(PictureCosts, OpeningAndDecodingTakeWhatThePictureNeedsNotWhatItsFileClaims) {
    constexpr int kOpened = 1, kRefused = 2, kDecoded = 3;
    const std::string claims = PictureCostFile("/document/claims/png-text-claims-1.9GB.kyx");
    const std::string tall = PictureCostFile("/editor/heavy/tall-png-1x100000000.kyx");
    const std::string tallPicture = PictureCostBase64("/gfx/tall-grey-1x8000000.png");
    const struct {
        const char* name;
        std::function<int()> work;
        int result;
        double mostMiB;
    } cases[] = {
        // 1.9 GB taken and cleared by libpng at each prefix the header check tried.
        {"a text chunk claiming 1.9 GB",
         [&] {
             auto doc = CraftingDocument::Create();
             try {
                 ICraftingDocumentExtensions::OpenKYX(*doc, claims);
             } catch (const CraftingDocumentOpenSaveException& e) {
                 return std::string(e.what()) == "Bad image data:image/???? href data" ? kRefused : 0;
             }
             return kOpened;
         },
         kRefused, 64},
        {"100 million rows, opened",
         [&] {
             auto doc = CraftingDocument::Create();
             ICraftingDocumentExtensions::OpenKYX(*doc, tall);
             return kOpened;
         },
         kOpened, 64},
        // 32 MB of pixels; a row pointer each would add 64 MB.
        {"8 million rows, decoded",
         [&] {
             const EncodedPicture picture(tallPicture);
             return picture.ImageOrNull().height() == 8'000'000 ? kDecoded : 0;
         },
         kDecoded, 64},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<testing_support::ChildPeak> run = testing_support::RunMeasuredInChild(c.work);
        ASSERT_TRUE(run);
        EXPECT_EQ(run->result, c.result);
        EXPECT_LT(run->peakGrowthMiB, c.mostMiB);
        EXPECT_LT(run->seconds, 20) << "not minutes";
    }
}

// One caller's decode is cancelled half-way while another waits for it:
// the first gets nothing at once, the second decodes the whole picture
// itself, and later callers share that picture.
TEST(PictureCosts, ADecodeCancelledForOneCallerIsDoneWholeForTheOthers) {
    const EncodedPicture picture(PictureCostBase64("/gfx/tall-grey-1x8000000.png"));
    std::atomic<bool> firstCancelled = false;
    std::future<bool> first = std::async(std::launch::async, [&] {
        const gfx::CancelScope scope(&firstCancelled);
        return picture.ImageOrNull().isNull();
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    std::future<int> second = std::async(std::launch::async, [&] { return picture.ImageOrNull().height(); });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    firstCancelled = true;
    ASSERT_EQ(first.wait_for(std::chrono::seconds(1)), std::future_status::ready) << "the cancelled caller waited";
    EXPECT_TRUE(first.get());
    EXPECT_EQ(second.get(), 8'000'000);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(picture.Image().height(), 8'000'000);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100)) << "decoded again";
    EXPECT_EQ(picture.Image().uniqueId(), picture.ImageOrNull().uniqueId());
}

} // namespace
} // namespace document
