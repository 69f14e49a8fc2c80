/*
 * Gives a test a console simulator and the single shared network connection set up to reach it.
 * The constructor starts the simulator first because the settings take its TCP port, and the
 * destructor deletes the connection before the simulator member goes. Settings and connection are
 * global, so only one fixture may live at a time.
 */
#pragma once

#include "ConsoleSimulator.h"

#include "link/LinkSettings.h"
#include "link/connection/NetworkConnection.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

// A network connection with short intervals pointed at a fresh console simulator.
struct sLinkFixture
{
    explicit sLinkFixture(int tickMs = 50, int connectTimeoutMs = 2000)
        : simulator(std::make_unique<cConsoleSimulator>())
    {
        sLinkSettings settings;
        settings.consoleTcpPort = simulator->TcpPort();
        settings.keepAliveIntervalMs = tickMs;
        settings.timeToLiveTickMs = tickMs;
        settings.connectTimeoutMs = connectTimeoutMs;
        SetLinkSettings(settings);
        network = cNetworkConnection::Instance();
        network->InitialiseLostComms();
    }
    ~sLinkFixture()
    {
        network->UninitialiseLostComms();
        cNetworkConnection::DeleteInstance();
        SetLinkSettings(sLinkSettings {});
    }

    // Connects to the simulator and waits until its port answer went out.
    bool Connect(QSignalSpy& connected)
    {
        if (!network->StartConnection("127.0.0.1"))
            return false;
        // The spy must hold no earlier signal, since the count has to be exactly 1.
        if (!QTest::qWaitFor([&] { return connected.count() == 1; }, 5000))
            return false;
        return connected.at(0).at(0).toBool() && QTest::qWaitFor([&] { return simulator->ClientUdpPort() != 0; }, 5000);
    }

    std::unique_ptr<cConsoleSimulator> simulator;
    cNetworkConnection* network = nullptr;
};
