#pragma once

#include "core/system/VoDriverBase.h"
#include "state/records/NVRecords.h"

#include <QMutex>
#include <QObject>

#include <array>

// What of the console's mixer configuration decides which strips exist: the record
// (group and aux counts) and the input pair and mix stereo words.
struct sChannelConfig
{
    static constexpr std::size_t kWords = 4;

    sNVMixerConfig record {};
    std::array<ULONG, kWords> inputStereoWords {};
    std::array<ULONG, kWords> mixStereoWords {};

    // False only for the right member of a linked input pair; true above 255.
    bool IsChannelValid(unsigned channel) const;
    // The pair bit of the channel; false above 255.
    bool IsInputStereo(unsigned channel) const;
    // Mix number n (0-127); false above.
    bool IsMixStereo(unsigned mix) const;
    UBYTE GroupCount() const { return record.stereoGroups; }
    UBYTE AuxCount() const { return record.stereoAuxes; }
};

// Watches the mixer configuration in the live state at every show or scene recall and
// NV update, and tells whether the strips must be rebuilt. Also a change of console
// model counts as a change. Never ticked.
class cChannelConfigDriverBase : public cVoDriverBase
{
public:
    cChannelConfigDriverBase();
    ~cChannelConfigDriverBase() override;

    void EntrypointMessage(cBrioMessage& message) override;
    const char* GetName() const override;

    // Copies the watched parts of the live state; reports the result through ConfigUpdated.
    void Update(bool force, UBYTE NVUpdateType);
    sChannelConfig Config() const;

protected:
    virtual void ConfigUpdated(bool changed, UBYTE NVUpdateType) = 0;

private:
    bool UpdateFromState();

    mutable QMutex mMutex;
    sChannelConfig mConfig;
    UBYTE mLastBoxId = 0;
};

// The GUI thread's face: ConfigChanged after the GUI copy was refreshed, NoConfigChange
// when a recall left the strips as they were.
class cChannelConfigDriver : public QObject, public cChannelConfigDriverBase
{
    Q_OBJECT

public:
    explicit cChannelConfigDriver(QObject* parent);
    ~cChannelConfigDriver() override;

    const char* GetName() const override;
    // The GUI thread's copy.
    const sChannelConfig& GuiConfig() const { return mGuiConfig; }

public Q_SLOTS:
    void UpdateConfig(UBYTE NVUpdateType);

Q_SIGNALS:
    void NoConfigChange(UBYTE NVUpdateType);
    void ConfigChanged(UBYTE NVUpdateType);
    void DrvConfigChanged(UBYTE NVUpdateType);

protected:
    void ConfigUpdated(bool changed, UBYTE NVUpdateType) override;

private:
    sChannelConfig mGuiConfig;
};
