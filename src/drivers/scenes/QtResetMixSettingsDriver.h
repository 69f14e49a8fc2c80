#pragma once

#include "core/system/VoDriverBase.h"

#include <QMutex>
#include <QObject>

// Asks the scene manager to reset the mixer to the factory defaults of a role
// (0 standard, 1 monitor) for a console model. The request [2, 2, 29, type, 0, 0, 0]
// carries the model's box id in the message's spare word, which local receivers
// read and which does not go onto the wire. It goes out from the tick after Reset.
class cQtResetMixSettingsDriver : public QObject, public cVoDriverBase
{
    Q_OBJECT

public:
    cQtResetMixSettingsDriver();
    ~cQtResetMixSettingsDriver() override;

    const char* GetName() const override;
    void ActionTick() override;

    // Box ids 1, 2, 3 and 7 are the console models; any other is refused and logged.
    void Reset(UBYTE type, UBYTE boxId);

private:
    QMutex mMutex;
    bool mResetPending = false;
    UBYTE mResetType = 0;
    UBYTE mResetBoxId = 0;
};
