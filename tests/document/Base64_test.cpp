// The kyx data codec: what it writes, what it takes and what it refuses.
#include "document/kyx/Base64.h"

#include <gtest/gtest.h>

#include <random>

using namespace document;

namespace {

std::vector<std::uint8_t> base64Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

} // namespace

TEST(Base64, WritesPaddedTextAndReadsItBack) {
    const struct {
        std::string_view bytes;
        std::string_view text;
    } cases[] = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"\xfb\xff", "+/8="}};
    for (const auto& c : cases) {
        EXPECT_EQ(Base64::Encode(base64Bytes(c.bytes)), c.text);
        EXPECT_EQ(Base64::Decode(c.text), base64Bytes(c.bytes)) << c.text;
    }
    std::mt19937 random(3);
    std::vector<std::uint8_t> bytes(100003);
    for (auto& byte : bytes) byte = static_cast<std::uint8_t>(random());
    EXPECT_EQ(Base64::Decode(Base64::Encode(bytes)), bytes);
}

TEST(Base64, SkipsWhiteSpaceAndRefusesWhatIsNotWholePaddedQuanta) {
    const struct {
        std::string_view text;
        std::optional<std::string_view> bytes;
    } cases[] = {
        {"Zm9v\r\nYg==\n", "foob"}, {" Z m 8 =\t", "fo"},
        {"Zm8", std::nullopt},      {"Zm9vY", std::nullopt},     {"Z===", std::nullopt},
        {"Zm=v", std::nullopt},     {"Zg==Zm9v", std::nullopt},  {"Zm9v====", std::nullopt},
        {"Zm9v-_==", std::nullopt}, {"Zm\x80v", std::nullopt},   {"Zm9v\vYg==", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto decoded = Base64::Decode(c.text);
        ASSERT_EQ(decoded.has_value(), c.bytes.has_value()) << c.text;
        if (decoded) {
            EXPECT_EQ(*decoded, base64Bytes(*c.bytes)) << c.text;
        }
    }
}

// A prefix stops after the first whole quantum that reaches the limit and
// does not look at the rest.
TEST(Base64, DecodesAPrefixInWholeQuanta) {
    const std::string text = Base64::Encode(base64Bytes("foobarbaz!")) + "@@@@";
    const auto prefix = Base64::DecodePrefix(text, 4);
    ASSERT_TRUE(prefix);
    EXPECT_EQ(prefix->bytes, base64Bytes("foobar"));
    EXPECT_FALSE(prefix->whole);
    EXPECT_FALSE(Base64::DecodePrefix(text, 100));
    const auto whole = Base64::DecodePrefix("Zm9vYg==", 4);
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->bytes, base64Bytes("foob"));
    EXPECT_TRUE(whole->whole);
}

// A reader gives what Decode gives, in pieces of any size, and finds a fault
// only once it reads that far.
TEST(Base64, AReaderDecodesAsFarAsItIsReadWithTheChecksOfDecode) {
    const struct {
        std::string_view text;
        std::string_view bytes; // what reads before the end or the fault
        bool malformed;
    } cases[] = {
        {"Zm9vYmFy", "foobar", false}, {"Zm9v\r\nYg==\n", "foob", false}, {" Z m 8 =\t", "fo", false},
        {"", "", false},               {"Zm9vY", "foo", true},           {"Zg==Zm9v", "f", true},
        {"Zm9v====", "foo", true},     {"Zm=v", "", true},               {"Zm9v-_==", "foo", true},
    };
    for (const auto& c : cases) {
        for (const std::size_t piece : {std::size_t(1), std::size_t(2), std::size_t(5), std::size_t(64)}) {
            SCOPED_TRACE(testing::Message() << c.text << " in pieces of " << piece);
            Base64::Reader reader(c.text);
            std::vector<std::uint8_t> read;
            std::vector<std::uint8_t> buffer(piece);
            for (std::size_t n; (n = reader.Read(buffer.data(), piece)) > 0;)
                read.insert(read.end(), buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(n));
            EXPECT_EQ(read, base64Bytes(c.bytes));
            EXPECT_EQ(reader.Malformed(), c.malformed);
            EXPECT_EQ(Base64::Decode(c.text).has_value(), !c.malformed);
        }
    }
    Base64::Reader early("Zm9v@@@@");
    std::uint8_t three[3];
    EXPECT_EQ(early.Read(three, 3), 3u);
    EXPECT_FALSE(early.Malformed()) << "the fault lies past what was read";
    EXPECT_EQ(early.Read(three, 3), 0u);
    EXPECT_TRUE(early.Malformed());
}
