#pragma once

#include "MirrorTestSystem.h"
#include "ParamMessages.h"

#include "mirror/mixing/MixerRecipient.h"
#include "mirror/scenes/SceneManagerRecipient.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QMutexLocker>

// Records what goes to the console in place of the network connection.
class cRecordingLink : public iUnitLink
{
public:
    void SendMessageToUnit(const cBrioMessage& message) override
    {
        QMutexLocker lock(&mMutex);
        mSent.append(QByteArray(reinterpret_cast<const char*>(message.GetData()), qsizetype(message.GetLength())));
    }
    QList<QByteArray> Sent()
    {
        QMutexLocker lock(&mMutex);
        return mSent;
    }
    void Clear()
    {
        QMutexLocker lock(&mMutex);
        mSent.clear();
    }

private:
    QMutex mMutex;
    QList<QByteArray> mSent;
};

// A tick message as the action-tick thread builds it: eight bytes, long form.
inline void BuildTickMessage(cBrioMessage& tick, UBYTE param)
{
    tick.mType = Ov_MT_PARAM;
    tick.mLongForm = 1;
    tick.SetLength(8);
    tick.Clear();
    tick[PARAM_BYTE_PARAM] = param;
}

// The TZ-L template as live state with the mixer and the scene manager recipients,
// and a recording link to the console.
class cDriverTestHub : public cMirrorTestSystem
{
public:
    cDriverTestHub()
    {
        mixer = Install<cMixerRecipient>(DEST_MIXER);
        sceneManager = Install<cSceneManagerRecipient>(DEST_SCENEMANAGER);
        BuildTickMessage(mTick1, PARAM_BASE_TICK_SCAN_1);
        BuildTickMessage(mTick2, PARAM_BASE_TICK_SCAN_2);
        SetUnitLink(&link);
    }
    ~cDriverTestHub() override { SetUnitLink(nullptr); }

    // One tick of each list, as the action-tick thread posts them.
    void Tick()
    {
        SendLocalMessage(mTick1, nullptr);
        SendLocalMessage(mTick2, nullptr);
    }
    void Tick2() { SendLocalMessage(mTick2, nullptr); }
    void PostTicks()
    {
        PostBrioMessage(mTick1);
        PostBrioMessage(mTick2);
    }

    // As the console sends it, through the dispatcher without a sender.
    void FromConsole(UBYTE dest, UBYTE param, UBYTE channel, UBYTE mix, UWORD value)
    {
        ProcessingTest::Receive(*this, dest, param, channel, mix, value);
    }
    ULONG Held(UBYTE dest, UBYTE param, UBYTE channel, UBYTE mix)
    {
        return GetRecipient(dest)->GetNVValueForParam(channel, mix, param, nullptr);
    }

    cRecordingLink link;
    cMixerRecipient* mixer = nullptr;
    cSceneManagerRecipient* sceneManager = nullptr;

private:
    cBrioMessage mTick1;
    cBrioMessage mTick2;
};

inline QByteArray Bytes(std::initializer_list<int> bytes)
{
    QByteArray out;
    for (int b : bytes)
        out.append(char(b));
    return out;
}
