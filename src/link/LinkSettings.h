#pragma once

#include <QtGlobal>

// Port and intervals of the console link. The defaults are the console's own;
// tests shorten the intervals and point the link at a simulator's port.
struct sLinkSettings
{
    quint16 consoleTcpPort = 51326;
    int connectTimeoutMs = 5000; // a connection attempt that has not connected by then fails
    int keepAliveIntervalMs = 1000; // one keep-alive per interval while the UDP channel is up
    int timeToLiveTickMs = 1000; // one time-to-live tick per interval
};

sLinkSettings GetLinkSettings();
// Takes effect for attempts started and lost-comms threads created afterwards.
void SetLinkSettings(const sLinkSettings& settings);
