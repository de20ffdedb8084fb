// The hub client against the local cloud: the user's machines and their
// status, messages to machines, and the file area.
#include "AccountTestSupport.h"

#include "cloud/http/HttpErrors.h"
#include "cloud/hub/HubRecords.h"

#include <QSysInfo>

using cloudtest::FaultScript;
using cloudtest::Service;

namespace {

using Machines = std::optional<std::vector<std::shared_ptr<cloud::MachineDescription>>>;

class HubTest : public SignedInTest {
public:
    std::shared_ptr<cloud::MachineDescription> Machine(const QString& clientId) {
        auto machine = std::make_shared<cloud::MachineDescription>();
        machine->clientId = clientId;
        return machine;
    }

    // A POST as the hub client sends it, for registering an application client.
    void PostToHub(const QString& path, const QByteArray& json) {
        ClientSet set;
        set.session = session;
        const auto reply = run(set.make(cloud::SessionHeaders::SessionToken)
                                   .SendJson("POST", server->Origin(Service::Hub) + kRest + path, json));
        ASSERT_TRUE(reply.IsSuccessStatus()) << reply.status;
    }

    nlohmann::json SentJson(const QString& path, size_t index = 0) {
        const auto sent = Sent(Service::Hub, kRest + path);
        if (sent.size() <= index)
            return nullptr;
        return nlohmann::json::parse(sent[index].body.toStdString());
    }

    static inline const QString kRest = QStringLiteral("/server/rest");
    static inline const QString kClients = QStringLiteral("/server/rest/clients");
};

TEST_F(HubTest, ConcurrentCallersShareOneMachineListRequest) {
    PostToHub(QStringLiteral("/clients/7d0c6f52-9a53-4a39-8d2e-0c3bf0d1e7a1"),
              R"({"name":"Desk","productId":"App","clientType":"App Software","acceptedMessages":[]})");
    server->ClearLog();
    Fault(Service::Hub, kClients, [](FaultScript& s) { s.delayMs = 300; });

    auto first = api->GetMachinesAsync();
    auto second = api->GetMachinesAsync();
    const Machines a = Wait(std::move(first));
    const Machines b = Wait(std::move(second));
    ASSERT_EQ(Sent(Service::Hub, kClients).size(), 1u);
    ASSERT_TRUE(a && b);
    ASSERT_EQ(a->size(), b->size());
    for (size_t i = 0; i < a->size(); ++i)
        EXPECT_EQ((*a)[i], (*b)[i]) << "both callers get the one list";

    // The fixture machines and the live application client, scalars as text.
    ASSERT_EQ(a->size(), 3u);
    const auto& sewing = *(*a)[0];
    EXPECT_EQ(sewing.clientId, "emb-7f3a21");
    EXPECT_EQ(sewing.name(), "Sewing room");
    EXPECT_EQ(sewing.online, "true");
    ASSERT_EQ(sewing.AcceptedMessages.size(), 2u);
    EXPECT_EQ(sewing.AcceptedMessages[1].Id, cloud::AcceptedMachineMessage::LoadEmbeddedHoopBackground);
    EXPECT_EQ(sewing.AcceptedMessages[1].Parameters, (std::vector<QString>{"hoop-id", "jpg-data-in-base64"}));
    const auto& desk = *(*a)[2];
    EXPECT_EQ(desk.clientId, "7d0c6f52-9a53-4a39-8d2e-0c3bf0d1e7a1");
    EXPECT_EQ(desk.clientType, "App Software");
    EXPECT_EQ(desk.clientUser, kEmail);
    EXPECT_EQ(desk.timeLimit, "60");
    const auto sent = Sent(Service::Hub, kClients)[0];
    EXPECT_EQ(sent.target, "/server/rest/clients?online=true");
    EXPECT_EQ(sent.Header("Session-Token"), api->SessionToken().toUtf8());
    EXPECT_EQ(sent.Header("Authorization"), "");

    // Only name changes are announced.
    int announced = 0;
    QObject::connect(&desk, &cloud::MachineDescription::nameChanged, [&] { ++announced; });
    (*a)[2]->setName(QStringLiteral("Desk"));
    (*a)[2]->setName(QStringLiteral("Office"));
    EXPECT_EQ(announced, 1);

    // Settled: the next call asks again.
    EXPECT_TRUE(Wait(api->GetMachinesAsync()));
    EXPECT_EQ(Sent(Service::Hub, kClients).size(), 2u);
    EXPECT_TRUE(reporter.reports.empty());
}

TEST_F(HubTest, AnEmptyListIsNoFailureAndAFailureIsReportedOnce) {
    Fault(Service::Hub, kClients, [](FaultScript& s) { s.body = "[]"; });
    const Machines empty = Wait(api->GetMachinesAsync());
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
    EXPECT_TRUE(reporter.reports.empty());

    struct Case {
        const char* name;
        std::function<void(FaultScript&)> fault;
        const char* message;
    };
    const Case cases[] = {
        {"refused", [](FaultScript& s) { s.status = 401; s.body = "no session"; s.delayMs = 200; },
         "Unauthorized: no session"},
        {"unreadable", [](FaultScript& s) { s.body = "{\"clients\":[]}"; s.delayMs = 200; },
         "The machine list cannot be read"},
        {"no reply", [](FaultScript& s) { s.drop = true; s.times = 2; }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reporter.reports.clear();
        Fault(Service::Hub, kClients, c.fault);
        auto first = api->GetMachinesAsync();
        auto second = api->GetMachinesAsync();
        EXPECT_FALSE(Wait(std::move(first)));
        EXPECT_FALSE(Wait(std::move(second)));
        ASSERT_EQ(reporter.reports.size(), 1u) << "one request, one report";
        if (c.message) {
            EXPECT_EQ(reporter.reports[0].error, c.message);
        }
        ASSERT_EQ(reporter.reports[0].attachments.size(), 1u);
        const auto& headers = reporter.reports[0].attachments[0];
        EXPECT_EQ(headers.fileName, "headers.json");
        EXPECT_FALSE(headers.content.contains(api->SessionToken().toUtf8()));
        EXPECT_EQ(nlohmann::json::parse(headers.content.toStdString()), nlohmann::json::parse(R"({"Session-Token":[]})"));
    }
}

TEST_F(HubTest, AMachineThatCannotBeReadIsLeftOutOfTheList) {
    Fault(Service::Hub, kClients, [](FaultScript& s) {
        s.body = R"([{"clientId":"a","name":"A","acceptedMessages":[null]},
                     {"clientId":"b","name":"B","acceptedMessages":[{"id":"x","parameters":"none"}]},
                     {"clientId":"c","name":"C"}])";
    });
    const Machines machines = Wait(api->GetMachinesAsync());
    ASSERT_TRUE(machines);
    ASSERT_EQ(machines->size(), 1u);
    EXPECT_EQ((*machines)[0]->name(), "C");
    EXPECT_TRUE(reporter.reports.empty());
}

TEST_F(HubTest, MachineStatusIsAskedByClientIdAndChecked) {
    const auto status = Wait(api->GetMachineStatus(Machine(QStringLiteral("emb-7f3a21"))));
    const auto sent = Sent(Service::Hub, QStringLiteral("/server/rest/device/machineStatus/emb-7f3a21"));
    ASSERT_EQ(sent.size(), 1u) << "the id follows the base address with no separator added";
    EXPECT_EQ(sent[0].Header("Session-Token"), api->SessionToken().toUtf8());
    ASSERT_TRUE(status);
    EXPECT_EQ(status->ColorBlockId, "12:3");
    EXPECT_TRUE(status->IsRunning());
    EXPECT_EQ(status->DesignNumStitches, 9650);
    EXPECT_EQ(status->EstimatedTimeToNextStopInSeconds, 95);
    ASSERT_EQ(status->ColorBlocks.size(), 1u);
    EXPECT_EQ(status->ColorBlocks[0].ThreadName, "Crimson");
    EXPECT_EQ(status->ColorBlocks[0].Type, cloud::ColorBlockType::thread);
    EXPECT_TRUE(status->DesignImagePng.is_null());

    const auto idle = Wait(api->GetMachineStatus(Machine(QStringLiteral("emb-19c0d4"))));
    ASSERT_TRUE(idle);
    EXPECT_TRUE(idle->ColorBlockId.isNull());
    EXPECT_EQ(idle->MachineName, nlohmann::json::parse(R"({"given":"Studio"})"));
    EXPECT_FALSE(idle->DesignStitchNumber);

    // The JSON null is no status; a refusal fails even when its body reads as one.
    Fault(Service::Hub, {}, [](FaultScript& s) { s.body = "null"; });
    EXPECT_FALSE(Wait(api->GetMachineStatus(Machine(QStringLiteral("emb-7f3a21")))));
    Fault(Service::Hub, {}, [](FaultScript& s) { s.status = 503; s.body = R"({"mode":"idle"})"; });
    try {
        Wait(api->GetMachineStatus(Machine(QStringLiteral("emb-7f3a21"))));
        ADD_FAILURE() << "a refused status passed";
    } catch (const cloud::HttpRequestException& e) {
        EXPECT_STREQ(e.what(), R"(ServiceUnavailable: {"mode":"idle"})");
    }
    EXPECT_THROW(Wait(api->GetMachineStatus(Machine(QStringLiteral("nobody")))), cloud::HttpRequestException);
    // A member of the wrong kind or a number out of range makes the reply malformed.
    for (const char* body : {R"({"mode":"idle","colorBlocks":5})",
                             R"({"mode":"idle","colorBlocks":[{"index":1e300}]})",
                             R"({"mode":"idle","colorBlocks":[{"numStitches":-1e300}]})",
                             R"({"mode":"idle","colorBlocks":[{"threadColors":[{"id":1e300,"threadFraction":60}]}]})",
                             R"({"mode":"idle","colorBlocks":[{"threadColors":[{"threadFraction":18446744073709551615}]}]})",
                             R"({"mode":"idle","designNumStitches":1e19})"}) {
        SCOPED_TRACE(body);
        Fault(Service::Hub, {}, [body](FaultScript& s) { s.body = body; });
        EXPECT_THROW(Wait(api->GetMachineStatus(Machine(QStringLiteral("emb-7f3a21")))), cloud::ReplyFormatException);
    }
    EXPECT_TRUE(reporter.reports.empty()) << "status failures go to the caller only";
}

TEST(MachineStatusRecord, RunningAndTheTwoEqualityRules) {
    const auto read = [](const char* json) { return *cloud::MachineStatus::FromJson(nlohmann::json::parse(json)); };
    EXPECT_TRUE(read(R"({"Mode":"embroidery-stitchout"})").IsRunning());
    EXPECT_FALSE(read(R"({"mode":"Embroidery-stitchout"})").IsRunning());
    EXPECT_FALSE(read(R"({})").IsRunning());

    const char* base = R"({"colorBlockId":"1:2","colorBlockType":"thread","currentState":"sewing","mode":"m",
                           "colorBlockStitchNumber":5,"designStitchNumber":70,"designNumStitches":900})";
    const cloud::MachineStatus a = read(base);
    struct Case {
        const char* name;
        const char* other;
        bool same;
        bool equal;
    };
    const Case cases[] = {
        {"identical", base, true, true},
        {"design size differs",
         R"({"colorBlockId":"1:2","colorBlockType":"thread","currentState":"sewing","mode":"m",
             "colorBlockStitchNumber":5,"designStitchNumber":70,"designNumStitches":1})", true, true},
        {"design stitch differs",
         R"({"colorBlockId":"1:2","colorBlockType":"thread","currentState":"sewing","mode":"m",
             "colorBlockStitchNumber":5,"designStitchNumber":71})", true, false},
        {"block stitch absent",
         R"({"colorBlockId":"1:2","colorBlockType":"thread","currentState":"sewing","mode":"m",
             "designStitchNumber":70})", true, false},
        {"mode in capitals",
         R"({"colorBlockId":"1:2","colorBlockType":"thread","currentState":"sewing","mode":"M",
             "colorBlockStitchNumber":5,"designStitchNumber":70})", false, false},
        {"block id empty", R"({"colorBlockId":"","colorBlockType":"thread",
             "currentState":"sewing","mode":"m","colorBlockStitchNumber":5,"designStitchNumber":70})", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const cloud::MachineStatus b = read(c.other);
        EXPECT_EQ(a.SameColorBlockAndMode(&b), c.same);
        EXPECT_EQ(a.Equals(&b), c.equal);
        EXPECT_EQ(b.Equals(&a), c.equal);
    }
    EXPECT_FALSE(a.Equals(nullptr));
    EXPECT_FALSE(a.SameColorBlockAndMode(nullptr));
    // Absent texts and absent numbers are equal to each other, not to empty or zero.
    const cloud::MachineStatus none = read("{}");
    const cloud::MachineStatus blank = read(R"({"colorBlockId":"","mode":"","currentState":"","colorBlockType":""})");
    EXPECT_TRUE(none.Equals(&none));
    EXPECT_FALSE(none.SameColorBlockAndMode(&blank));
    EXPECT_FALSE(read(R"({"designStitchNumber":0})").Equals(&none));
}

TEST_F(HubTest, AMachineMessageCarriesItsBodyAndHeadersAndARefusalFails) {
    const std::vector<cloud::MachineMessageParameter> parameters{{"hoop-id", "H-100"}, {"jpg-data-in-base64", "AAEC"}};
    Wait(api->SendMachineMessageAsync(cloud::MachineMessage::LoadEmbeddedHoopBackground, QStringLiteral("dev-9"),
                                      Machine(QStringLiteral("emb-7f3a21")), parameters));
    const auto sent = Sent(Service::Hub, QStringLiteral("/server/rest/messages/emb-7f3a21"));
    ASSERT_EQ(sent.size(), 1u);
    const QString host = QSysInfo::machineHostName();
    EXPECT_EQ(sent[0].body, QByteArray(R"({"id":"load-embedded-hoop-background","senderId":"dev-9","senderName":")") +
                                host.toUtf8() +
                                R"(","parameters":[{"key":"hoop-id","value":"H-100"},)"
                                R"({"key":"jpg-data-in-base64","value":"AAEC"}]})");
    EXPECT_EQ(sent[0].Header("Accept"), "application/json");
    EXPECT_TRUE(sent[0].Header("Content-Type").startsWith("application/json"));
    EXPECT_EQ(sent[0].Header("Session-Token"), api->SessionToken().toUtf8());
    EXPECT_EQ(sent[0].Header("Authorization"), "");

    // A client the account does not have: the hub refuses, the caller gets the reason phrase.
    try {
        Wait(api->SendMachineMessageAsync(cloud::MachineMessage::LoadEmbeddedDesign, QStringLiteral("dev-9"),
                                          Machine(QStringLiteral("unknown")), {}));
        ADD_FAILURE() << "a refused message passed";
    } catch (const cloud::HttpRequestException& e) {
        EXPECT_STREQ(e.what(), "Not Found");
    }
    // Only clients of the same account take messages: another account's client is refused.
    ASSERT_TRUE(server->Accounts()
                    .Register(QStringLiteral("Bea"), QStringLiteral("Other"), QStringLiteral("bea@example.test"),
                              kPassword, kPassword)
                    .isEmpty());
    const QString ours = session->Token();
    session->SetToken(server->Accounts().Login(QStringLiteral("bea@example.test"), kPassword)->token);
    PostToHub(QStringLiteral("/clients/bea-desk"), R"({"name":"Bea's desk","acceptedMessages":[]})");
    session->SetToken(ours);
    try {
        Wait(api->SendMachineMessageAsync(cloud::MachineMessage::LoadEmbeddedDesign, QStringLiteral("dev-9"),
                                          Machine(QStringLiteral("bea-desk")), {}));
        ADD_FAILURE() << "a message crossed accounts";
    } catch (const cloud::HttpRequestException& e) {
        EXPECT_STREQ(e.what(), "Forbidden");
    }
    Fault(Service::Hub, {}, [](FaultScript& s) { s.status = 204; });
    Wait(api->SendMachineMessageAsync(cloud::MachineMessage::LoadEmbeddedDesign, QStringLiteral("dev-9"),
                                      Machine(QStringLiteral("unknown")), {}));
    Fault(Service::Hub, {}, [](FaultScript& s) { s.drop = true; }, 2);
    EXPECT_THROW(Wait(api->SendMachineMessageAsync(cloud::MachineMessage::LoadEmbeddedDesign, QStringLiteral("dev-9"),
                                                   Machine(QStringLiteral("emb-7f3a21")), {})),
                 cloud::HttpRequestException);
    EXPECT_TRUE(reporter.reports.empty());
}

TEST_F(HubTest, FilesGoIntoTheNamedFolderFoundInAnyLetterCase) {
    const QByteArray content = QByteArray(1234, 'k');
    const QString base64 = QString::fromLatin1(content.toBase64());
    // Without a folder: straight into the root, no folder list.
    EXPECT_FALSE(Wait(api->FileAreaAddFile(base64, 1234, QStringLiteral("rose.kyx"), QString())));
    EXPECT_TRUE(Sent(Service::Hub, QStringLiteral("/server/rest/filearea/getMetaData")).empty());
    const nlohmann::json body = SentJson(QStringLiteral("/filearea/addFile"));
    EXPECT_EQ(Sent(Service::Hub, QStringLiteral("/server/rest/filearea/addFile"))[0].body,
              QByteArray(R"({"sequence-number":"1","file":{"name":"rose.kyx","size":"1234","file-content":)"
                         R"({"encoding":"base64","value":")") +
                  base64.toLatin1() + R"("},"parent-folder":{"id":""}}})");
    EXPECT_EQ(Sent(Service::Hub, QStringLiteral("/server/rest/filearea/addFile"))[0].Header("Accept"),
              "application/json");

    // A new folder is made once, then found by name in any case.
    EXPECT_FALSE(Wait(api->FileAreaAddFile(base64, 1234, QStringLiteral("a.kyx"), QStringLiteral("Designs"))));
    EXPECT_EQ(SentJson(QStringLiteral("/filearea/getMetaData")).dump(), R"({"sequence-number":521372136})");
    EXPECT_EQ(Sent(Service::Hub, QStringLiteral("/server/rest/filearea/addFolder"))[0].body,
              R"({"folder":{"name":"Designs"},"sequence-number":"1234"})");
    EXPECT_FALSE(Wait(api->FileAreaAddFile(base64, 1234, QStringLiteral("b.kyx"), QStringLiteral("designs"))));
    EXPECT_EQ(Sent(Service::Hub, QStringLiteral("/server/rest/filearea/addFolder")).size(), 1u);
    const nlohmann::json area = server->Hub().FileArea(kEmail);
    ASSERT_EQ(area.size(), 2u);
    EXPECT_EQ(area[1]["name"], "Designs");
    EXPECT_EQ(area[1]["files"].size(), 2u);
    EXPECT_EQ(SentJson(QStringLiteral("/filearea/addFile"), 2)["file"]["parent-folder"]["id"], area[1]["id"]);
    EXPECT_EQ(area[0]["files"][0]["name"], "rose.kyx");

    // A folder list without the file-area member: the folder is made.
    server->ClearLog();
    Fault(Service::Hub, QStringLiteral("/server/rest/filearea/getMetaData"), [](FaultScript& s) { s.body = "{}"; });
    EXPECT_FALSE(Wait(api->FileAreaAddFile(base64, 1234, QStringLiteral("c.kyx"), QStringLiteral("Designs"))));
    EXPECT_EQ(Sent(Service::Hub, QStringLiteral("/server/rest/filearea/addFolder")).size(), 1u);
    EXPECT_TRUE(reporter.reports.empty());
}

TEST_F(HubTest, RefusalsOfTheFileArea) {
    const QString base64 = QString::fromLatin1(QByteArray("pattern").toBase64());
    // A refused folder list uploads nothing.
    Fault(Service::Hub, QStringLiteral("/server/rest/filearea/getMetaData"),
          [](FaultScript& s) { s.status = 500; s.body = "list broke"; });
    const auto unavailable = Wait(api->FileAreaAddFile(base64, 7, QStringLiteral("a.kyx"), QStringLiteral("Designs")));
    ASSERT_TRUE(unavailable && unavailable->Result);
    EXPECT_EQ(unavailable->Result->ErrorMessage, R"(The folder "Designs" is not available)");
    EXPECT_TRUE(Sent(Service::Hub, QStringLiteral("/server/rest/filearea/addFile")).empty());
    EXPECT_TRUE(Sent(Service::Hub, QStringLiteral("/server/rest/filearea/addFolder")).empty());
    ASSERT_EQ(reporter.reports.size(), 1u);
    EXPECT_EQ(reporter.reports[0].error, "Internal Server Error");
    ASSERT_EQ(reporter.reports[0].attachments.size(), 1u);
    EXPECT_EQ(reporter.reports[0].attachments[0].fileName, "response.json");
    EXPECT_EQ(reporter.reports[0].attachments[0].content, "list broke");

    // A refused file: the hub's error record comes back, reported with its body.
    reporter.reports.clear();
    const auto refused = Wait(api->FileAreaAddFile(base64, 8, QStringLiteral("a.kyx"), QString()));
    ASSERT_TRUE(refused && refused->Result);
    EXPECT_EQ(refused->Result->ErrorMessage, "The size does not match the content");
    EXPECT_EQ(refused->Result->OperationStatus, 2);
    EXPECT_EQ(refused->Result->SequenceNumber, 1);
    EXPECT_GE(refused->Result->MetaVersion, 1);
    ASSERT_EQ(reporter.reports.size(), 1u);
    EXPECT_EQ(reporter.reports[0].error, "Bad Request");
    EXPECT_TRUE(reporter.reports[0].attachments[0].content.contains("does not match"));
    EXPECT_TRUE(server->Hub().FileArea(kEmail).empty());

    // A refusal that carries no record fails after its report.
    Fault(Service::Hub, QStringLiteral("/server/rest/filearea/addFile"), [](FaultScript& s) {
        s.status = 502;
        s.body = "<html>";
    });
    EXPECT_THROW(Wait(api->FileAreaAddFile(base64, 7, QStringLiteral("a.kyx"), QString())), cloud::ReplyFormatException);

    // A folder the hub will not make, refused or answered without a folder.
    for (const int status : {400, 200}) {
        SCOPED_TRACE(status);
        Fault(Service::Hub, QStringLiteral("/server/rest/filearea/addFolder"), [status](FaultScript& s) {
            s.status = status;
            s.body = "{}";
        });
        try {
            Wait(api->FileAreaAddFile(base64, 7, QStringLiteral("a.kyx"), QStringLiteral("Patterns")));
            ADD_FAILURE() << "no folder, yet it passed";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Something went wrong in creating vault folder Patterns");
        }
    }
    EXPECT_TRUE(server->Hub().FileArea(kEmail).empty());
}

} // namespace
