#pragma once

#include "core/system/BrioSystem.h"

#include <QCoreApplication>

#include <random>

// A long-form meter message of the type whose every word is a random level.
inline cBrioMessage RandomMeterMessage(UBYTE type, ULONG length, std::mt19937& random)
{
    cBrioMessage message(length, type);
    message.mLongForm = 1;
    for (ULONG offset = 0; offset + 1 < length; offset += 2)
        message.WriteUWORD(offset, UWORD(0x6000 + random() % 0x2800));
    return message;
}

// What every meter benchmark runs in: a Qt application (the refresh tick is a Qt
// timer) and a bare console system, with the registry and a scene-manager
// recipient, installed as the process-wide system while it lives.
class cMeterBench
{
public:
    explicit cMeterBench(char** argv)
        : mApp(mArgc, argv)
    {
        system.SetRecipient(DEST_REGISTRY, &system);
        system.SetRecipient(DEST_SCENEMANAGER, new cRecipientBase(nullptr, 51, 300));
        SetBrioSystem(&system);
    }
    ~cMeterBench() { SetBrioSystem(nullptr); }
    cMeterBench(const cMeterBench&) = delete;
    cMeterBench& operator=(const cMeterBench&) = delete;

    QCoreApplication& App() { return mApp; }

    cBrioSystem system {nullptr};

private:
    int mArgc = 1;
    QCoreApplication mApp;
};
