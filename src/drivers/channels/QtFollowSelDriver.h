#pragma once

#include "core/system/VoDriverBase.h"

#include <QObject>

// Reports the channel and the mix selected on the console's surface, so the program
// can follow the console's selection. After every recall or NV update it asks the
// console to report its selection again (one query on the next tick). Its signals
// come from the dispatch thread.
class cQtFollowSelDriver : public QObject, public cVoDriverBase
{
    Q_OBJECT

public:
    static constexpr UBYTE PARAM_LAYER_SELECT_CHANNEL = 12;
    static constexpr UBYTE PARAM_LAYER_SELECT_MIX = 15;
    static constexpr UBYTE PARAM_LAYER_SELECTION_QUERY = 47;
    // The last strip position a channel selection may name: the master strip of the
    // largest model.
    static constexpr UBYTE kLastSelectionStrip = 32;

    // Created under the system lock.
    explicit cQtFollowSelDriver(QObject* parent = nullptr);
    ~cQtFollowSelDriver() override;

    void ActionTick() override;
    void EntrypointMessage(cBrioMessage& message) override;
    const char* GetName() const override;
    // Recalls and NV updates ask for the selection again.
    void OtherBrioMessage(UBYTE dest, UBYTE* data);

    // The global channel index of the mix with mix number mix, given the aux and group
    // counts: auxes, then groups, the main LR, then the FX sends and the matrices.
    // -1 when it names no mix channel (72 to 121).
    static int MixChannelForSelection(int mix, int auxes, int groups);

Q_SIGNALS:
    void SelChannelSignal(UBYTE Type, UBYTE Index, bool bSelOnMasterStrip);
    void SelMixSignal(UBYTE Index);

private:
    void ChannelSelected(const cBrioMessage& message);
    void MixSelected(const cBrioMessage& message);

    int mSelMixNumber = -1; // dispatch thread only
};
