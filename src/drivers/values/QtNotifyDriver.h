#pragma once

#include "core/protocol/BrioProtocol.h"
#include "core/system/VoDriverBase.h"

#include <QObject>

// Emits notify() for every message of one (destination, parameter, channel) key and,
// when asked to follow recalls, for every show or scene recall and NV update too. The
// signal comes from the dispatch thread. Created and deleted under the system lock.
class cQtNotifyDriver : public QObject, public cVoDriverBase
{
    Q_OBJECT

public:
    static constexpr UBYTE kAllChannels = 255;

    // A channel of 255 listens at index 0.
    cQtNotifyDriver(UBYTE param, eRegistryDest dest, UBYTE channel, bool followRecall);
    ~cQtNotifyDriver() override;

    void EntrypointMessage(cBrioMessage& message) override;
    const char* GetName() const override;

    UBYTE Param() const { return mParam; }
    eRegistryDest Dest() const { return mDest; }
    UBYTE Channel() const { return mChannel; }
    bool FollowRecall() const { return mFollowRecall; }

Q_SIGNALS:
    void notify();

private:
    UBYTE mParam;
    eRegistryDest mDest;
    UBYTE mChannel;
    bool mFollowRecall;
};
