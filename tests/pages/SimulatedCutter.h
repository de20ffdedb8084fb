#pragma once
// A simulated cutter answering on port 8080 of one loopback address, with the
// MAC address and head code it reports.
#include "SimulatorEngine.h"
#include "TcpFrontEnd.h"

#include <QHostAddress>
#include <QStringList>
#include <gtest/gtest.h>

namespace testing_support {

struct SimulatedCutter {
    SimulatedCutter(QString at, QByteArray mac, QByteArray head)
        : address(std::move(at)), engine(Settings(std::move(mac), std::move(head))),
          frontEnd(engine, QHostAddress(address)) {
        EXPECT_TRUE(frontEnd.listen());
    }
    static cuttersim::MachineSettings Settings(QByteArray mac, QByteArray head) {
        cuttersim::MachineSettings settings;
        settings.mac = std::move(mac);
        settings.headCode = std::move(head);
        return settings;
    }
    QStringList Commands() const { return engine.commandTexts(); }
    QString address;
    cuttersim::SimulatorEngine engine;
    cuttersim::TcpFrontEnd frontEnd;
};

} // namespace testing_support
