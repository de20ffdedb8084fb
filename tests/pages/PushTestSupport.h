#pragma once
// Designs pushed over the local hub to this application's own client.
#include "WaitTask.h"

#include "cloud/account/Api.h"
#include "cloud/hub/HubRecords.h"
#include "cloud/messages/LarkspurMessageReceiver.h"
#include "document/CraftingDocument.h"
#include "document/kyx/ICraftingDocumentExtensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace push_support {

// A 100 x 80 mm design of `paths` small squares.
inline std::string Kyx(int paths) {
    document::CraftingDocument doc;
    doc.SetupEmptyDocument(100, 80);
    for (int i = 0; i < paths; ++i)
        doc.AddPath("M" + std::to_string(5 + 20 * i) + " 5 l10 0 l0 10 Z", document::CraftingDocumentRGB{200, 10, 10},
                    document::FillRule::nonzero, std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    return document::ICraftingDocumentExtensions::SaveKYX(doc, false);
}

// Sends a design to this application's own client, found among the account's machines.
inline void Push(cloud::API& api, cloud::LarkspurMessageReceiver& receiver, const QString& filename,
                 const QByteArray& base64) {
    using testing_support::Wait;
    const QString me = Wait(receiver.GetMeUuid());
    const auto machines = Wait(api.GetMachinesAsync());
    ASSERT_TRUE(machines);
    const auto own = std::find_if(machines->begin(), machines->end(), [&](const auto& m) { return m->clientId == me; });
    ASSERT_NE(own, machines->end()) << "the application is one of the account's machines";
    EXPECT_EQ((*own)->productId, "LarkspurAppUWP");
    Wait(api.SendMachineMessageAsync(cloud::MachineMessage::LoadEmbeddedDesign, QStringLiteral("phone-1"), *own,
                                     {{"crafting-filename", filename}, {"kyx-data-in-base64", QString::fromLatin1(base64)}}));
}

} // namespace push_support
