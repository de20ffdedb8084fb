// The cloud HTTP layer against the local cloud on loopback: one signed-in
// round trip (the current user), and a 10 MB reply with the process's peak
// memory (the server runs in this process and holds its own copy).
#include "CloudTestServer.h"
#include "Waits.h"
#include "cloud/http/CloudHttpClient.h"
#include "cloud/http/CloudHttpHandler.h"
#include "cloud/http/SessionTokenHolder.h"

#include <QFile>

#include "PeakMemory.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace cloudtest;

namespace {

ServerOptions benchServer() {
    ServerOptions options;
    options.addressBlock = QStringLiteral("127.9.210");
    return options;
}

struct Client {
    std::shared_ptr<cloud::SessionTokenHolder> session = std::make_shared<cloud::SessionTokenHolder>();
    cloud::CloudHttpClient http{std::make_shared<cloud::CloudHttpHandler>(), session,
                                cloud::SessionHeaders::Authorization, std::chrono::seconds(30)};
};

void BM_SignedInRoundTrip(benchmark::State& state) {
    CloudTestServer server(benchServer());
    server.Accounts().Register(QStringLiteral("B"), QStringLiteral("M"), QStringLiteral("bench@example.test"),
                               QStringLiteral("bench-pass"), QStringLiteral("bench-pass"));
    Client client;
    client.session->SetToken(
        server.Accounts().Login(QStringLiteral("bench@example.test"), QStringLiteral("bench-pass"))->token);
    const QString url = server.Origin(Service::Account) + QStringLiteral("/api/User/CurrentUser");
    for (auto _ : state) {
        const cloud::HttpReply reply = benchsupport::Await(client.http.Get(url), "Get");
        if (!reply.IsStatus(200))
            state.SkipWithError("the current user was not served");
        benchmark::DoNotOptimize(reply.body.data());
    }
}
BENCHMARK(BM_SignedInRoundTrip)->Unit(benchmark::kMicrosecond);

void BM_TenMegabyteReply(benchmark::State& state) {
    CloudTestServer server(benchServer());
    FaultScript big;
    big.service = Service::Vault;
    big.status = 200;
    big.body = QByteArray(10 * 1024 * 1024, 'v');
    big.times = FaultScript::Always;
    server.Script(big);
    Client client;
    const QString url = server.Origin(Service::Vault) + QStringLiteral("/api/v1/files/download/f1");
    for (auto _ : state) {
        const cloud::HttpReply reply = benchsupport::Await(client.http.Get(url), "Get");
        if (reply.body.size() != big.body->size())
            state.SkipWithError("the reply did not arrive whole");
        benchmark::DoNotOptimize(reply.body.data());
    }
    state.SetBytesProcessed(state.iterations() * big.body->size());
    state.counters["peak_MiB"] = benchsupport::PeakResidentMiB();
}
BENCHMARK(BM_TenMegabyteReply)->Unit(benchmark::kMillisecond);

} // namespace
