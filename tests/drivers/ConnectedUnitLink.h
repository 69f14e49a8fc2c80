#pragma once

#include "core/protocol/BrioFraming.h"
#include "core/system/BrioObject.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QMutexLocker>

// Stands in for the network connection with a console attached: it keeps every frame
// as it would go out over TCP. Disconnected, it drops what it is given, as the network
// connection does without a console.
class cConnectedUnitLink : public iUnitLink
{
public:
    cConnectedUnitLink()
        : mPrevious(GetUnitLink())
    {
        SetUnitLink(this);
    }
    ~cConnectedUnitLink() override { SetUnitLink(mPrevious); }
    cConnectedUnitLink(const cConnectedUnitLink&) = delete;
    cConnectedUnitLink& operator=(const cConnectedUnitLink&) = delete;

    void SendMessageToUnit(const cBrioMessage& message) override
    {
        QMutexLocker lock(&mMutex);
        if (mConnected)
            mFrames.append(FrameMessage(message));
    }

    bool IsConnected()
    {
        QMutexLocker lock(&mMutex);
        return mConnected;
    }
    void SetConnected(bool connected)
    {
        QMutexLocker lock(&mMutex);
        mConnected = connected;
    }
    QList<QByteArray> Frames()
    {
        QMutexLocker lock(&mMutex);
        return mFrames;
    }

private:
    iUnitLink* mPrevious;
    QMutex mMutex;
    bool mConnected = true;
    QList<QByteArray> mFrames;
};
