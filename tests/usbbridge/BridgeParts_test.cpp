// The bridge's pieces in-process: base64, number parsing, framing, the send
// ring's crediting, the device-path match and the table of waits.
#include "usbbridge/Base64.h"
#include "usbbridge/BridgeTimings.h"
#include "usbbridge/RequestPairs.h"
#include "usbbridge/device/DeviceSearch.h"
#include "usbbridge/device/ReceivedStore.h"
#include "usbbridge/device/SendRing.h"
#include "usbbridge/protocol/Frame.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace usbbridge;

namespace {

std::string Decoded(std::string_view text) {
    const auto bytes = Base64Decode(text);
    return {bytes.begin(), bytes.end()};
}

std::string Encoded(std::string_view text) {
    return Base64Encode(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

} // namespace

TEST(BridgeBase64, EncodesWithPadding) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="},
        {std::string("\xff\xfe\x00", 3), "//4A"},
    };
    for (const auto& [plain, base64] : cases)
        EXPECT_EQ(Encoded(plain), base64) << plain;
}

TEST(BridgeBase64, DecodesLeniently) {
    const std::pair<std::string, std::string> cases[] = {
        {"AAAA", std::string(3, '\0')},
        {"A", ""},                      // a lone final character carries nothing
        {"Zg", "f"},                    // unpadded final groups
        {"Zm8", "fo"},
        {"Zm\r\n9v=Yg==", "foob"},      // line breaks and "=" inside are skipped
        {"*Z-m.9v!", "foo"},            // so is anything outside the alphabet
        {"Zm9v\nYmFy\n", "foobar"},
    };
    for (const auto& [base64, plain] : cases)
        EXPECT_EQ(Decoded(base64), plain) << base64;
}

TEST(BridgeNumbers, ReadsLeadingInt32) {
    const std::pair<std::string, std::optional<int>> cases[] = {
        {"2", 2}, {"2abc", 2}, {" -1", -1}, {"\t+7", 7}, {"abc", std::nullopt}, {"", std::nullopt},
        {"-", std::nullopt}, {"99999999999", std::nullopt}, {"2147483647", 2147483647},
        {"2147483648", std::nullopt}, {"-2147483648", -2147483647 - 1}, {"-2147483649", std::nullopt},
        {"00012", 12},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(ParseLeadingInt32(text), expected) << '"' << text << '"';
}

TEST(BridgePairs, FindTakesFirstExactKey) {
    const Pairs pairs = {{"Command", "a"}, {"command", "b"}, {"command", "c"}, {"empty", ""}};
    ASSERT_NE(FindPair(pairs, "command"), nullptr);
    EXPECT_EQ(*FindPair(pairs, "command"), "b");
    ASSERT_NE(FindPair(pairs, "empty"), nullptr);
    EXPECT_EQ(*FindPair(pairs, "empty"), "");
    EXPECT_EQ(FindPair(pairs, "comman"), nullptr);
}

TEST(BridgeFrame, RoundTripsOrderedPairsAcrossSplitReads) {
    const protocol::Message sent{77, {{"b", "2"}, {"a", std::string("\0\xff", 2)}, {"b", "dup"}, {"", ""}}};
    const std::string frame = protocol::EncodeFrame(sent) + protocol::EncodeFrame({78, {}});
    protocol::FrameReader reader;
    std::vector<protocol::Message> messages;
    protocol::Message got;
    for (char c : frame.substr(0, frame.size() - 1)) {
        reader.Append(&c, 1);
        if (reader.Next(got) == protocol::FrameReader::Status::Message)
            messages.push_back(got);
    }
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].requestId, 77u);
    EXPECT_EQ(messages[0].pairs, sent.pairs);
    EXPECT_EQ(reader.Next(got), protocol::FrameReader::Status::NeedMore);
    reader.Append(&frame.back(), 1);
    ASSERT_EQ(reader.Next(got), protocol::FrameReader::Status::Message);
    EXPECT_EQ(got.requestId, 78u);
    EXPECT_TRUE(got.pairs.empty());
}

TEST(BridgeFrame, RefusesBrokenFrames) {
    auto lengthPrefixed = [](std::string payload) {
        std::string frame;
        usbbridge::protocol::detail::appendU32(frame, static_cast<std::uint32_t>(payload.size()));
        return frame + payload;
    };
    std::string overCap;
    protocol::detail::appendU32(overCap, static_cast<std::uint32_t>(protocol::kMaxPayloadBytes + 1));
    std::string hugeCount;
    protocol::detail::appendU32(hugeCount, 1);
    protocol::detail::appendU32(hugeCount, 0xFFFFFFFFu);
    std::string keyPastEnd;
    protocol::detail::appendU32(keyPastEnd, 1);
    protocol::detail::appendU32(keyPastEnd, 1);
    protocol::detail::appendU32(keyPastEnd, 100);
    protocol::detail::appendU32(keyPastEnd, 0);
    const std::string trailing = protocol::EncodeFrame({1, {{"k", "v"}}}).substr(4) + "x";
    const std::string cases[] = {overCap, lengthPrefixed("1234"), lengthPrefixed(hugeCount),
                                 lengthPrefixed(keyPastEnd), lengthPrefixed(trailing)};
    for (const auto& frame : cases) {
        protocol::FrameReader reader;
        reader.Append(frame.data(), frame.size());
        protocol::Message message;
        EXPECT_EQ(reader.Next(message), protocol::FrameReader::Status::Malformed);
    }
}

TEST(BridgeSendRing, StartsWithTheTerminatorCreditedToSendZero) {
    SendRing ring;
    EXPECT_EQ(ring.Queued(), 1u);
    EXPECT_EQ(ring.TakeChunk(1024), std::vector<std::uint8_t>{';'});
    EXPECT_FALSE(ring.Drained());
    EXPECT_EQ(ring.Credit(1), std::vector<std::int32_t>{0});
    EXPECT_TRUE(ring.Drained());
}

// A write is credited only to the sends whose last byte it carried: a late
// write of one send's bytes must not confirm the send that follows it.
TEST(BridgeSendRing, CreditsOnlyFinishedSends) {
    SendRing ring;
    const std::vector<std::uint8_t> first(5, 'a');
    const std::vector<std::uint8_t> second(3, 'b');
    ring.Push(first.data(), first.size(), 1);
    ring.Push(nullptr, 0, 2); // an empty send leaves no mark
    ring.Push(second.data(), second.size(), 3);
    EXPECT_EQ(ring.TakeChunk(4).size(), 4u);
    EXPECT_EQ(ring.Credit(4), std::vector<std::int32_t>{0});
    EXPECT_EQ(ring.Credit(1), std::vector<std::int32_t>{});
    EXPECT_EQ(ring.Credit(1), std::vector<std::int32_t>{1});
    EXPECT_EQ(ring.Credit(3), std::vector<std::int32_t>{3});
    EXPECT_TRUE(ring.Drained());
}

TEST(BridgeSendRing, WrapsAroundItsEnd) {
    SendRing ring;
    ring.TakeChunk(1);
    ring.Credit(1);
    std::vector<std::uint8_t> bytes(SendRing::kCapacity - 10, 'x');
    ring.Push(bytes.data(), bytes.size(), 1);
    while (ring.Queued() > 0)
        ring.Credit(ring.TakeChunk(1u << 20).size());
    const std::vector<std::uint8_t> tail = {'1', '2', '3', '4', '5', '6', '7', '8', '9', '0', 'A', 'B'};
    ring.Push(tail.data(), tail.size(), 2);
    EXPECT_EQ(ring.TakeChunk(1024), tail);
    EXPECT_EQ(ring.Credit(tail.size()), std::vector<std::int32_t>{2});
}

// Every exchange files its reply under a new send number; the lists of
// earlier numbers must go, or the store grows with every command.
TEST(BridgeReceivedStore, KeepsOnlyTheCurrentSendsBytes) {
    ReceivedStore store;
    const std::uint8_t reply[] = {'O', 'K', ';'};
    std::vector<std::uint8_t> taken;
    for (std::int32_t number = 1; number <= 10000; ++number) {
        store.Append(number, reply, sizeof reply);
        if (number % 2 == 0) // every other reply is never asked for
            store.TakeInto(number, taken);
        ASSERT_LE(store.ListCount(), 1u) << number;
    }
    EXPECT_EQ(taken.size(), 5000u * sizeof reply);
    store.Append(10001, reply, 2);
    std::vector<std::uint8_t> late;
    EXPECT_EQ(store.TakeInto(10000, late), 0u); // an earlier send's bytes are not handed out
    EXPECT_EQ(store.TakeInto(10002, late), 0u);
    EXPECT_EQ(store.ListCount(), 0u);
    store.Append(-2147483647 - 1, reply, 1); // the number wrapped
    EXPECT_EQ(store.TakeInto(-2147483647 - 1, late), 1u);
}

TEST(BridgeDeviceSearch, MatchesIdsAndFamilyCaseSensitively) {
    const std::pair<std::string, bool> cases[] = {
        {"\\\\?\\USB#VID_0483&PID_5750#KESTREL01#{A5DCBF10-6530-11D2-901F-00C04FB951ED}", true},
        {"\\\\?\\usb#vid_0483&pid_5750#KESTREL01#{a5dcbf10-6530-11d2-901f-00c04fb951ed}", false},
        {"\\\\?\\USB#VID_0483&PID_5750#kestrel01#{A5DCBF10-6530-11D2-901F-00C04FB951ED}", false},
        {"\\\\?\\USB#VID_0483&PID_5751#KESTREL01#{A5DCBF10-6530-11D2-901F-00C04FB951ED}", false},
        {"\\\\?\\USB#VID_1234&PID_5750#KESTREL01#{A5DCBF10-6530-11D2-901F-00C04FB951ED}", false},
    };
    for (const auto& [path, matches] : cases)
        EXPECT_EQ(IsPavonisDevicePath(path), matches) << path;
}

TEST(BridgeTimingsTable, DefaultsAreTheShippedWaits) {
    const BridgeTimings t;
    EXPECT_EQ(t.mainLoopStepMs, 50);
    EXPECT_EQ(t.writeConfirmWaits, 40);
    EXPECT_EQ(t.writeConfirmWaitMs, 500);
    EXPECT_EQ(t.writeAttemptMs, 4000);
    EXPECT_EQ(t.sendIdleMs, 100);
    EXPECT_EQ(t.readPauseMs, 100);
    EXPECT_EQ(t.readWaitMs, 20000);
    EXPECT_EQ(t.readStepMs, 100);
    EXPECT_EQ(t.recvDefaultTimeoutMs, 3000);
    EXPECT_EQ(t.longWritePolls, 10);
    EXPECT_EQ(t.longWritePollMs, 500);
}
