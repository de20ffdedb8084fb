#pragma once
// Signed in, with this application's message receiver on the shortened channel pacing.
#include "../cloud/AccountTestSupport.h"
#include "../cloud/ChannelTestSupport.h"
#include "PushTestSupport.h"

#include "cloud/messages/LarkspurMessageReceiver.h"

namespace {

class PushReceiverTest : public SignedInTest {
public:
    void SetUp() override {
        SignedInTest::SetUp();
        if (IsSkipped())
            return;
        receiver = std::make_shared<cloud::LarkspurMessageReceiver>(
            store, api, std::make_shared<cloud::ApiConfig>(preferences), ShortChannelClock());
    }

    void Push(const QString& filename, const QByteArray& base64) { push_support::Push(*api, *receiver, filename, base64); }
    // The hub knows this client by its own id.
    bool RegisteredWithHub() {
        const QString me = Wait(receiver->GetMeUuid());
        return !me.isEmpty() && !server->Hub().Registration(me).is_null();
    }

    std::shared_ptr<cloud::LarkspurMessageReceiver> receiver;
};

} // namespace
