#include "CutterTestSupport.h"

#include "cutter/KestrelCommandFactoryFactory.h"
#include "cutter/session/CutAndMonitorManager.h"
#include "cutter/tcp/CutterConnectionFactory.h"

#include <gtest/gtest.h>

using namespace cutter;
using namespace cuttertest;
using M = CutAndMonitorManager;
using Job = cuttersim::SimulatorEngine::Job;
using Texts = std::vector<std::string>;

namespace {

constexpr int group = 2;
// 44 counted bytes: the sim steps by 11, so progress moves in quarters.
const QString plot = QStringLiteral(";IN;T1,2,3,4;U0,0 D0,10 U10,10 D20,20 U0,0 @;");

std::string pair(const M::CutRcvdPair& p) {
    return "(" + std::to_string(p.first) + "," + std::to_string(p.second) + ")";
}

std::string describe(const M::ResultPtr& r) {
    const char* statusNames[] = {"standby", "busy", "paused", "bladeError"};
    const char* attempts[] = {"start", "pause", "resume"};
    if (auto* p = dynamic_cast<M::SendingProgress*>(r.get()))
        return "sending " + std::to_string(p->Percentage) + " " + pair(p->CutRcvd);
    if (auto* p = dynamic_cast<M::CuttingProgress*>(r.get()))
        return "cutting " + std::to_string(p->Percentage) + " " + pair(p->CutRcvd);
    if (auto* s = dynamic_cast<M::StatusValue*>(r.get()))
        return std::string("status ") + statusNames[static_cast<int>(*s->machineStatus)];
    if (auto* f = dynamic_cast<M::FeedResult*>(r.get()))
        return f->IsFedIn ? (*f->IsFedIn ? "feed in" : "feed out") : "feed ?";
    if (auto* a = dynamic_cast<M::RequestStartPauseResumeResult*>(r.get()))
        return std::string(attempts[static_cast<int>(a->Attempt)]) + (a->Success ? " ok" : " refused");
    if (dynamic_cast<M::SendingFinished*>(r.get()))
        return "finished";
    if (auto* n = dynamic_cast<M::NotIdleError*>(r.get()))
        return std::string("not idle ") + (n->LastStatus ? statusNames[static_cast<int>(*n->LastStatus)] : "?");
    if (dynamic_cast<M::CuttingLostError*>(r.get()))
        return "lost cut";
    if (dynamic_cast<M::SendingDidNotCompleteError*>(r.get()))
        return "did not complete";
    if (auto* e = dynamic_cast<M::Error*>(r.get())) {
        const char* kind = dynamic_cast<M::StatusError*>(r.get())             ? "status error: "
                           : dynamic_cast<M::SendingProgressError*>(r.get()) ? "progress error: "
                                                                              : "sending error: ";
        return kind + e->Cause.value_or(QString()).toStdString();
    }
    return "?";
}

// A session over real TCP against a simulator, pulled as the dialog pulls.
struct Session {
    explicit Session(int n, cuttersim::MachineSettings settings = {}, std::shared_ptr<core::IClock> clock = nullptr)
        : sim(loopback(group, n), std::move(settings)), session(std::move(clock)) {
        EXPECT_TRUE(sim.listening);
        session.CutterConnection = run(CutterConnectionFactory::MakeTCPIPConnection(sim.address));
        session.Factory = run(KestrelCommandFactoryFactory().CreateFactory(session.CutterConnection));
        stream.emplace(session.MonitorCoroutine());
    }
    Texts pull(int count) {
        Texts texts;
        for (int i = 0; i < count; ++i)
            texts.push_back(next());
        return texts;
    }
    // Pulls up to and including the first result described as `last`.
    Texts pullUntil(const std::string& last, int limit = 60) {
        Texts texts;
        while (texts.size() < static_cast<size_t>(limit) && (texts.empty() || texts.back() != last))
            texts.push_back(next());
        return texts;
    }
    std::string next() {
        const auto result = stream->next();
        if (!result || !*result)
            return "<end>";
        // Counters rise through the session; immediate attempts take some too.
        EXPECT_GT((*result)->counter, counter) << describe(*result);
        counter = (*result)->counter;
        return describe(*result);
    }

    SimulatedCutter sim;
    M session;
    std::optional<Puller<M::ResultPtr>> stream;
    int counter = 0;
};

std::string wire(std::initializer_list<const char*> commands) {
    QStringList list{"RSVER", "RHVER", "RPGHEAD"};
    for (const char* c : commands)
        list.append(QString::fromLatin1(c));
    return joined(list);
}

TEST(CutAndMonitorSession, StartModeOneCutsRightAfterSending) {
    Session s(1, {.receiveStep = 11, .cutStep = 11});
    EXPECT_EQ(s.pull(2), (Texts{"feed in", "status standby"}));
    s.session.StartSend(plot);
    EXPECT_EQ(s.pullUntil("finished"),
              (Texts{"sending 0 (0,0)", "sending 25 (0,11)", "sending 50 (0,22)", "sending 75 (0,33)",
                     "sending 100 (0,44)", "cutting 25 (11,44)", "status busy", "cutting 50 (22,44)", "status busy",
                     "cutting 75 (33,44)", "status busy", "cutting 100 (44,44)", "finished"}));
    EXPECT_EQ(s.session.CurrentMode(), M::Mode::beforeSending_01) << "ready for the next plot at once";
    EXPECT_EQ(s.pull(2), (Texts{"feed in", "status standby"}));
    EXPECT_EQ(s.session.CurrentMode(), M::Mode::beforeSending_01);

    EXPECT_EQ(s.sim.commands(),
              wire({"BD:36", "BD:10", "BD:10", "BD:37,1", "<plot>", "BD:13", "BD:13", "BD:13", "BD:13", "BD:13",
                    "BD:10", "BD:13", "BD:10", "BD:13", "BD:10", "BD:13", "BD:36", "BD:10"}));
    const auto& plotEntry = s.sim.engine.log().at(7);
    EXPECT_EQ(plotEntry.raw, M::FilterPltForKestrel(plot).first);
    EXPECT_EQ(s.sim.engine.receivedCount(), 44);
}

TEST(CutAndMonitorSession, StartModeTwoWaitsForStartThenPausesResumesAndCancels) {
    Session s(2, {.receiveStep = 11, .cutStep = 11});
    s.session.SendModeValue = 2;
    s.pull(2);
    s.session.StartSend(plot);
    EXPECT_EQ(s.pullUntil("sending 100 (0,44)").size(), 5u);
    EXPECT_EQ(s.pull(2), (Texts{"cutting 0 (0,44)", "status standby"}));

    run(s.session.RequestStartPauseResume(M::StartPauseResume::start, true));
    EXPECT_EQ(s.session.StartPauseResumeValue(), M::StartPauseResume::start); // never at once
    EXPECT_EQ(s.pull(3), (Texts{"start ok", "cutting 25 (11,44)", "status busy"}));

    run(s.session.RequestStartPauseResume(M::StartPauseResume::pause, true));
    EXPECT_EQ(s.session.StartPauseResumeValue(), std::nullopt);
    EXPECT_EQ(s.pull(2), (Texts{"cutting 25 (11,44)", "status paused"}));
    run(s.session.RequestStartPauseResume(M::StartPauseResume::resume, true));
    EXPECT_EQ(s.pull(2), (Texts{"cutting 50 (22,44)", "status busy"}));

    s.session.SendCancelCommand();
    EXPECT_EQ(s.pull(5), (Texts{"cutting 0 (0,0)", "status standby", "finished", "feed in", "status standby"}));

    EXPECT_EQ(s.sim.commands(),
              wire({"BD:36", "BD:10", "BD:10", "BD:37,2", "<plot>", "BD:13", "BD:13", "BD:13", "BD:13",
                    "BD:13", "BD:10",                      // first round: waiting for start
                    "BD:10", "BD:100,17", "BD:10",         // pending start
                    "BD:13", "BD:10",
                    "BD:10", "BD:100,7", "BD:10",          // immediate pause
                    "BD:13", "BD:10",
                    "BD:10", "BD:100,7", "BD:10",          // immediate resume
                    "BD:13", "BD:10",
                    "BD:100,6",                            // cancel
                    "BD:13", "BD:10", "BD:36", "BD:10"}));
}

TEST(CutAndMonitorSession, BusyMachineGetsNoDataUnlessItBecomesIdle) {
    struct Case { int busyTimes; bool garbage; Texts results; qsizetype statusQueries; };
    const Case cases[] = {
        {5, false, {"not idle busy", "feed in", "status standby"}, 1 + 5 + 1},
        {4, false, {"sending 0 (0,0)"}, 1 + 5},
        // No status in five tries is no answer at all, told apart from busy.
        {0, true, {"not idle ?", "feed in", "status error: Bad recv parse."}, 1 + 5 + 1},
    };
    int n = 10;
    for (const auto& [busyTimes, garbage, expected, statusQueries] : cases) {
        Session s(++n);
        s.pull(2);
        s.sim.engine.settings().busyTimes = busyTimes;
        s.sim.engine.settings().garbageNumbers = garbage;
        s.session.StartSend(plot);
        EXPECT_EQ(s.pull(static_cast<int>(expected.size())), expected) << busyTimes;
        EXPECT_EQ(s.sim.engine.commandTexts().contains("BD:37,1"), busyTimes < 5 && !garbage);
        EXPECT_EQ(s.sim.engine.commandTexts().count("BD:10"), statusQueries);
    }
}

TEST(CutAndMonitorSession, StartPauseResumeChecksTheMachineFirst) {
    struct Case { Job job; bool bladeError; M::StartPauseResume request; bool success; std::string wire; };
    using R = M::StartPauseResume;
    const Case cases[] = {
        {Job::idle, true, R::start, false, "BD:10 BD:100,17 BD:10"},   // blade error: tried, not taken
        {Job::paused, false, R::pause, false, "BD:10"},                       // nothing sent
        {Job::cutting, false, R::pause, true, "BD:10 BD:100,7 BD:10"},
        {Job::paused, false, R::resume, true, "BD:10 BD:100,7 BD:10"},
        {Job::received, false, R::start, true, "BD:10 BD:100,17 BD:10"},
        {Job::cutting, false, R::start, false, "BD:10"},
    };
    Session s(20);
    for (const Case& c : cases) {
        s.sim.engine.setJob(c.job);
        s.sim.engine.settings().bladeError = c.bladeError;
        s.sim.engine.clearLog();
        const auto result = run(s.session.TryStartPauseResume(c.request));
        const char* attempts[] = {"start", "pause", "resume"};
        EXPECT_EQ(describe(result), std::string(attempts[static_cast<int>(c.request)]) + (c.success ? " ok" : " refused"));
        EXPECT_EQ(s.sim.commands(), c.wire);
    }
    // A refused immediate pause is not done: it stays pending for the next round.
    s.sim.engine.setJob(Job::idle);
    s.sim.engine.settings().bladeError = false;
    run(s.session.RequestStartPauseResume(R::pause, true));
    EXPECT_EQ(s.session.StartPauseResumeValue(), R::pause);
    run(s.session.RequestStartPauseResume(std::nullopt, false));
    EXPECT_EQ(s.session.StartPauseResumeValue(), std::nullopt);
}

TEST(CutAndMonitorSession, BladeErrorAndBadNumbersAreStatusResults) {
    Session s(30);
    s.sim.engine.settings().bladeError = true;
    EXPECT_EQ(s.pull(2), (Texts{"feed in", "status bladeError"}));
    s.sim.engine.settings().bladeError = false;
    s.sim.engine.settings().garbageNumbers = true;
    EXPECT_EQ(s.pull(3), (Texts{"feed in", "status error: Bad recv parse.", "feed in"}));
    s.sim.engine.settings().matLoaded = false;
    s.sim.engine.settings().garbageNumbers = false;
    EXPECT_EQ(s.pull(2), (Texts{"status standby", "feed out"}));
}

// Counts far beyond the plot (or below zero) are clamped, not converted out
// of range.
TEST(CutAndMonitorSession, ImpossibleCountsKeepThePercentageInRange) {
    const std::pair<QByteArray, std::string> cases[] = {
        {"RCMD=13,0,2000000000;", "sending 100 (0,2000000000)"},
        {"RCMD=13,0,-5;", "sending 0 (0,-5)"},
    };
    int n = 70;
    for (const auto& [progress, text] : cases) {
        Session s(n++, {.fixedReplies = {{"BD:13", progress}}});
        s.pull(2);
        s.session.StartSend(plot);
        EXPECT_EQ(s.pull(2), (Texts{"sending 0 (0,0)", text}));
    }
}

TEST(CutAndMonitorSession, EmptyPlotFinishesAtOnce) {
    Session s(31);
    s.pull(2);
    s.session.StartSend(QString());
    EXPECT_EQ(s.pullUntil("finished"), (Texts{"sending 0 (0,0)", "sending 100 (0,0)", "cutting 100 (0,0)", "finished"}));
}

TEST(CutAndMonitorSession, DroppedLinkEndsSendingInsteadOfHangingThere) {
    auto clock = std::make_shared<ManualClock>();
    Session s(40, {}, clock);
    s.pull(2);
    // Dropped halfway through the plot: the reconnect that follows is served,
    // but the cutter never gets the rest.
    // On the new connection: ";BD:10;" and "BD:37,1;", then 20 bytes of plot.
    s.sim.frontEnd.faults().dropAfterBytes = 7 + 8 + 20;
    s.sim.frontEnd.dropConnections();
    pause(50);
    s.session.StartSend(plot);
    Texts seen;
    const auto ended = [&] { return !seen.empty() && (seen.back() == "did not complete" || seen.back().rfind("sending error", 0) == 0); };
    for (int i = 0; i < 20 && !ended(); ++i) {
        seen.push_back(s.next());
        clock->advance(std::chrono::seconds(10));
    }
    // Whether the write itself fails depends on when the drop is seen; either
    // way sending ends with an error instead of showing "sending" forever.
    ASSERT_TRUE(ended()) << seen.back();
    // Ready for a new plot while the error is still being handled.
    EXPECT_EQ(s.session.CurrentMode(), M::Mode::beforeSending_01);
    for (const std::string& text : seen)
        EXPECT_TRUE(text.rfind("sending", 0) == 0 || text.rfind("progress error", 0) == 0 || text == "did not complete") << text;
    EXPECT_EQ(s.pull(2), (Texts{"feed in", "status standby"}));
}

// A cut ends on the cutter's word about this plot. Over a re-made link a
// cutter that still holds the plot finishes it; one that restarted without
// it reports (0, 0), which is a lost cut, not a finished one.
TEST(CutAndMonitorSession, JobOverAfterABreakIsALostCut) {
    struct Case { bool keepsTheJob; Texts results; };
    const Case cases[] = {
        {true, {"cutting 50 (22,44)", "status busy", "cutting 75 (33,44)", "status busy", "cutting 100 (44,44)", "finished"}},
        {false, {"cutting 0 (0,0)", "status standby", "lost cut", "feed in"}},
    };
    int n = 60;
    for (const auto& [keepsTheJob, expected] : cases) {
        SCOPED_TRACE(keepsTheJob);
        Session s(++n, {.receiveStep = 0, .cutStep = 11});
        s.pull(2);
        s.session.StartSend(plot);
        s.pullUntil("status busy");
        s.sim.frontEnd.dropConnections();
        if (!keepsTheJob) s.sim.engine.setJob(Job::idle);
        pause(50);
        EXPECT_EQ(s.pull(static_cast<int>(expected.size())), expected);
    }
}

TEST(CutAndMonitorSession, AfterCloseEveryPassReportsNoConnection) {
    Session s(50);
    s.pull(2);
    s.session.Close();
    EXPECT_EQ(s.pull(4), (Texts{"feed ?", "status error: No TCP-IP connection", "feed ?",
                                "status error: No TCP-IP connection"}));
    s.session.SendCancelCommand(); // without a connection: nothing happens
    EXPECT_FALSE(run(s.session.EjectMat()));
}

TEST(CutAndMonitorSession, ImmediatePauseWaitsForTheRunningPoll) {
    Session s(60);
    s.sim.frontEnd.faults().replyDelayMs = 40;
    s.sim.engine.setJob(Job::cutting);
    // The stream's feed and status polls are on the wire while the pause starts.
    auto feed = s.stream->pull();
    auto pauseRequest = s.session.RequestStartPauseResume(M::StartPauseResume::pause, true);
    const auto feedResult = run(std::move(feed));
    run(std::move(pauseRequest));
    ASSERT_TRUE(feedResult);
    EXPECT_EQ(describe(*feedResult), "feed in");
    EXPECT_EQ(s.session.StartPauseResumeValue(), std::nullopt); // the pause was taken
    const auto status = run(s.stream->pull());
    EXPECT_EQ(describe(*status), "status paused");
    EXPECT_TRUE(run(s.session.EjectMat()));
}

} // namespace
