#pragma once

#include "core/system/VoDriverBase.h"
#include "state/records/NVSettingsRecords.h"

#include <QObject>
#include <QString>

#include <mutex>
#include <vector>

class cRecipientBase;

// The driver behind one on-screen soft key. Each write of value queues a press (any
// value but 0) or a release (0); the next tick sends them in the order written as
// DEST_SOFTKEY parameter-13 messages, so the console does what the key is assigned
// to. Reading value always gives 0. It also keeps a copy of the key's assignment and
// announces it with softKeyChanged: on every refresh (construction, scene recall,
// whole-state update) and when the console reports a different one. name stays empty.
//
// value is written on the GUI thread; ticks and messages arrive on the dispatch thread
// under the dispatch lock, where softKeyChanged is emitted. The pending presses have
// a mutex of their own, never held while sending. Created and deleted under the
// dispatch lock. A key index above 31 names no key: it is logged and the driver sends
// nothing.
class cQtSoftKeyRecallDriver : public QObject, public cVoDriverBase
{
    Q_OBJECT
    Q_PROPERTY(UWORD value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(QString name READ name NOTIFY nameChanged)

public:
    static constexpr UBYTE PARAM_SOFTKEY_PRESS = 13;

    cQtSoftKeyRecallDriver(UBYTE softKeyIndex, eBrioObjectScanStyle scanStyle);
    ~cQtSoftKeyRecallDriver() override;

    UWORD value() const { return 0; }
    void setValue(UWORD value);
    QString name() const { return mName; }

    UBYTE SoftKeyIndex() const { return mSoftKeyIndex; }
    // Reads the key's assignment again and announces it, changed or not.
    void Refresh(bool initial);

    const char* GetName() const override;
    void EntrypointMessage(cBrioMessage& message) override;
    void ActionTick() override;

public Q_SLOTS:
    void updateName(sNVSoftKey SoftKey);

Q_SIGNALS:
    void valueChanged();
    void nameChanged();
    void softKeyChanged(sNVSoftKey SoftKey);

private:
    bool IsKey() const;

    const UBYTE mSoftKeyIndex;
    std::mutex mMutex;
    std::vector<bool> mPending;
    bool mPendingFlag = false;
    sNVSoftKey mSoftKey {};
    QString mName;
    cRecipientBase* mRecipient = nullptr;
};
