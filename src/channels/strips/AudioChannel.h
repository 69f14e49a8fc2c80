#pragma once

#include "channels/strips/TZvChannel.h"
#include "core/BrioTypes.h"
#include "drivers/values/ControlDrivers.h"
#include "drivers/meters/MeteringDriver.h"
#include "drivers/values/ParamDriver.h"
#include "drivers/channels/QtChannelNameDriver.h"
#include "drivers/channels/QtMuteGroupBfAssignDriver.h"
#include "drivers/values/QtValueDriverInterface.h"

#include <QList>

class cQtChannelColorDriver;

// How a strip's level, pan, assign and pre drivers address one mix.
struct sStripConfig
{
    static constexpr ULONG kNoLevel = 255;

    // The mix byte of the level and pre drivers; 255: no level on this mix.
    ULONG levelMix = kNoLevel;
    // The mix byte of the pan drivers.
    ULONG panMix = kNoLevel;
    bool hasAssign = false;
    bool hasPan = false;
    bool hasPre = false;

    bool operator==(const sStripConfig&) const = default;
};

// The audio strips: inputs, FX returns and sends, groups, auxes, main LR, matrices, and
// the placeholder the selection points at when nothing is selected. Each owns the
// drivers QML binds for the strip (mute, name, colour, meters, gate and compressor in,
// PAFL, safe, memberships) and the send drivers (level, pan, assign, pre) of the mix
// selected now, which follow every change of the selected mix.
//
// Drivers are made, re-targeted and deleted with the system lock held; deleting one
// first nulls its property and announces it, so QML never reads a deleted driver.
class cAudioChannel : public cTZvChannel
{
    Q_OBJECT
    Q_PROPERTY(cNonLinearCCDriver* faderDriver READ faderDriver NOTIFY faderDriverChanged)
    Q_PROPERTY(cParamDriver* faderValueDriver READ faderValueDriver NOTIFY faderValueDriverChanged)
    Q_PROPERTY(cCCDriver* panDriver READ panDriver NOTIFY panDriverChanged)
    Q_PROPERTY(cParamDriver* muteDriver READ muteDriver NOTIFY muteDriverChanged)
    Q_PROPERTY(iQtValueDriverInterface* paflDriver READ paflDriver CONSTANT)
    Q_PROPERTY(cParamDriver* assignDriver READ assignDriver NOTIFY assignDriverChanged)
    Q_PROPERTY(cParamDriver* preDriver READ preDriver NOTIFY preDriverChanged)
    Q_PROPERTY(cMeteringDriver* meterDriver READ meterDriver NOTIFY meterDriverChanged)
    Q_PROPERTY(cMeteringDriver* leftMeterDriver READ leftMeterDriver NOTIFY leftMeterDriverChanged)
    Q_PROPERTY(cMeteringDriver* rightMeterDriver READ rightMeterDriver NOTIFY rightMeterDriverChanged)
    Q_PROPERTY(cMeteringDriver* gateGRMeterDriver READ gateGRMeterDriver NOTIFY gateGRMeterDriverChanged)
    Q_PROPERTY(cParamDriver* gateInDriver READ gateInDriver NOTIFY gateInDriverChanged)
    Q_PROPERTY(cMeteringDriver* compGRMeterDriver READ compGRMeterDriver NOTIFY compGRMeterDriverChanged)
    Q_PROPERTY(cParamDriver* compInDriver READ compInDriver NOTIFY compInDriverChanged)
    Q_PROPERTY(cQtChannelNameDriver* channelNameDriver READ channelNameDriver CONSTANT)
    Q_PROPERTY(cQtMuteGroupBfAssignDriver* dcaBfAssignDriver READ dcaBfAssignDriver CONSTANT)
    Q_PROPERTY(cQtMuteGroupBfAssignDriver* muteGroupBfAssignDriver READ muteGroupBfAssignDriver CONSTANT)
    Q_PROPERTY(QString faderValueString READ faderValueString NOTIFY faderValueStringChanged)
    Q_PROPERTY(QString panValueString READ panValueString NOTIFY panValueStringChanged)
    Q_PROPERTY(int mixNumber READ mixNumber CONSTANT)
    Q_PROPERTY(bool isStereo READ isStereo NOTIFY isStereoChanged)
    Q_PROPERTY(bool preampEnabled READ preampEnabled CONSTANT)
    Q_PROPERTY(cParamDriver* safeDriver READ safeDriver NOTIFY safeDriverChanged)
    Q_PROPERTY(QObject* sends READ sends NOTIFY sendsChanged)

public:
    // The first mix channel; a mix channel's mix number is its index minus this.
    static constexpr int kFirstMixChannel = 72;
    // The mix number of the main LR: on a bus strip, its own master level.
    static constexpr ULONG kMasterMix = 32;

    cAudioChannel(QObject* parent, int channelIndex, int channelNumber, eUIChannelType type,
        const QString& channelTypeName, UWORD colorIndex);
    ~cAudioChannel() override;

    bool hasPreamp() const override;
    QString channelName() const override;
    // Goes to the name driver; the name shows when the console answers.
    void setChannelName(const QString& name) override;
    bool canName() const override;
    bool canColor() const override;
    void setColorIndex(UWORD index) override;

    // 0 for inputs, FX returns and the placeholder; mix strips give their mix number.
    virtual int mixNumber() const;
    // Stores the flag; on a change also sets the meter sides and makes or drops the
    // left and right meters.
    virtual void setStereo(bool stereo);
    // How this strip addresses the mix (null: no mix selected).
    virtual sStripConfig StripConfig(cAudioChannel* mix) const;

    // Re-targets the send drivers to the mix; the caller holds the system lock.
    void UpdateMixDrivers(cAudioChannel* mix);

    // Replaces the send holder (null: none); the old one is nulled, announced, deleted.
    void SetSendsHolder(QObject* holder);

    bool isStereo() const { return mIsStereo; }
    bool preampEnabled() const { return true; }
    QString faderValueString() const;
    QString panValueString() const;
    // The text of a fader level: "-Inf" for 0, else dB with one decimal.
    static QString FaderLevelText(UWORD value);

    cNonLinearCCDriver* faderDriver() const { return mFaderDriver; }
    cParamDriver* faderValueDriver() const { return mFaderValueDriver; }
    cCCDriver* panDriver() const { return mPanDriver; }
    cParamDriver* muteDriver() const { return mMuteDriver; }
    iQtValueDriverInterface* paflDriver() const { return mPaflDriver; }
    cParamDriver* assignDriver() const { return mAssignDriver; }
    cParamDriver* preDriver() const { return mPreDriver; }
    cMeteringDriver* meterDriver() const { return mMeterDriver; }
    cMeteringDriver* leftMeterDriver() const { return mLeftMeterDriver; }
    cMeteringDriver* rightMeterDriver() const { return mRightMeterDriver; }
    cMeteringDriver* gateGRMeterDriver() const { return mGateGRMeterDriver; }
    cParamDriver* gateInDriver() const { return mGateInDriver; }
    cMeteringDriver* compGRMeterDriver() const { return mCompGRMeterDriver; }
    cParamDriver* compInDriver() const { return mCompInDriver; }
    cQtChannelNameDriver* channelNameDriver() const { return mChannelNameDriver; }
    cQtMuteGroupBfAssignDriver* dcaBfAssignDriver() const { return mDcaBfAssignDriver; }
    cQtMuteGroupBfAssignDriver* muteGroupBfAssignDriver() const { return mMuteGroupBfAssignDriver; }
    cParamDriver* safeDriver() const { return mSafeDriver; }
    QObject* sends() const { return mSends; }
    cParamDriver* PanValueDriver() const { return mPanValueDriver; }
    cQtChannelColorDriver* ColorDriver() const { return mColorDriver; }

    // The meter source and index of a strip type; false (and logged) for a type without.
    static bool GetMeterSourceParameters(eUIChannelType type, int channelIndex,
        cMeteringDriverBase::eMeterSource& source, int& index);

public Q_SLOTS:
    void UpdateCurrentColorIndex();

Q_SIGNALS:
    void isStereoChanged();
    void mixNumberChanged();
    void faderDriverChanged();
    void faderValueDriverChanged();
    void panDriverChanged();
    void muteDriverChanged();
    void assignDriverChanged();
    void preDriverChanged();
    void faderValueStringChanged();
    void panValueStringChanged();
    void meterDriverChanged();
    void leftMeterDriverChanged();
    void rightMeterDriverChanged();
    void gateGRMeterDriverChanged();
    void gateInDriverChanged();
    void compGRMeterDriverChanged();
    void compInDriverChanged();
    void safeDriverChanged();
    void sendsChanged();

protected:
    // The strip's master level on any mix (and without one): FX sends and matrices.
    static sStripConfig MasterLevelConfig();
    // An unhandled mix type: logged with the class's text.
    static sStripConfig UnhandledMix(const char* className, cAudioChannel* mix);
    // Makes the left and right meters of a stereo strip or an FX send, or drops them.
    void UpdateLeftRightMeters();

private:
    void UpdateMeterSides();
    void ReplaceSendDriver(cParamDriver*& driver, void (cAudioChannel::*changed)(), bool create, UBYTE param,
        ULONG mix);

    bool mIsStereo = false;
    cNonLinearCCDriver* mFaderDriver = nullptr;
    cParamDriver* mFaderValueDriver = nullptr;
    cCCDriver* mPanDriver = nullptr;
    cParamDriver* mPanValueDriver = nullptr;
    cParamDriver* mMuteDriver = nullptr;
    iQtValueDriverInterface* mPaflDriver = nullptr;
    cParamDriver* mAssignDriver = nullptr;
    cParamDriver* mPreDriver = nullptr;
    cMeteringDriver* mMeterDriver = nullptr;
    cMeteringDriver* mLeftMeterDriver = nullptr;
    cMeteringDriver* mRightMeterDriver = nullptr;
    cMeteringDriver* mGateGRMeterDriver = nullptr;
    cParamDriver* mGateInDriver = nullptr;
    cMeteringDriver* mCompGRMeterDriver = nullptr;
    cParamDriver* mCompInDriver = nullptr;
    cQtChannelNameDriver* mChannelNameDriver = nullptr;
    cQtChannelColorDriver* mColorDriver = nullptr;
    cQtMuteGroupBfAssignDriver* mDcaBfAssignDriver = nullptr;
    cQtMuteGroupBfAssignDriver* mMuteGroupBfAssignDriver = nullptr;
    cParamDriver* mSafeDriver = nullptr;
    QObject* mSends = nullptr;
    // The main, gate-reduction and compressor-reduction meters, those that exist.
    QList<cMeteringDriver*> mMeterDrivers;
};

// What the selection points at when nothing is selected: channel 63, number 0.
class cUnselectedChannel : public cAudioChannel
{
    Q_OBJECT

public:
    static constexpr int kChannelIndex = 63;

    explicit cUnselectedChannel(QObject* parent);
    ~cUnselectedChannel() override;

    QString shortDesignator() const override;
    QString designator() const override;
    QString designatorTwoLine() const override;
};
