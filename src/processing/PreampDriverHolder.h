/*
 * Declares the QML face of a preamp section whose value drivers survive a change of channel.
 * UpdateDrivers is the public way to switch channels, and it ends in the private
 * UpdateMeterDrivers. Each driver property has its own signal because its pointer may first be
 * filled long after construction, when a suitable channel arrives. The source holder needs none:
 * it exists from the constructor to the destructor.
 */
#pragma once

#include "drivers/values/ParamDriver.h"
#include "processing/ChannelSourceDriverHolder.h"
#include "processing/DriverHolder.h"

// The preamp block of the selected channel: delay, polarity, trim, the stereo mode
// and width of an input pair, the three preamp meters, and the channel's source with
// the preamp of its socket (preampControls). Channels without a preamp (FX returns and
// sends) leave everything on the last channel that had one; the meters are rebuilt
// for each channel.
class cPreampDriverHolder : public cDriverHolder
{
    Q_OBJECT
    Q_PROPERTY(cParamDriver* delayDriver READ delayDriver NOTIFY delayDriverChanged)
    Q_PROPERTY(cParamDriver* delayInDriver READ delayInDriver NOTIFY delayInDriverChanged)
    Q_PROPERTY(cParamDriver* polDriver READ polDriver NOTIFY polDriverChanged)
    Q_PROPERTY(cParamDriver* trimDriver READ trimDriver NOTIFY trimDriverChanged)
    Q_PROPERTY(cParamDriver* stereoModeDriver READ stereoModeDriver NOTIFY stereoModeDriverChanged)
    Q_PROPERTY(cParamDriver* stereoWidthDriver READ stereoWidthDriver NOTIFY stereoWidthDriverChanged)
    Q_PROPERTY(cMeteringDriver* preampLMeterDriver READ preampLMeterDriver NOTIFY preampLMeterDriverChanged)
    Q_PROPERTY(cMeteringDriver* preampRMeterDriver READ preampRMeterDriver NOTIFY preampRMeterDriverChanged)
    Q_PROPERTY(
        cMeteringDriver* preampHighestMeterDriver READ preampHighestMeterDriver NOTIFY preampHighestMeterDriverChanged)
    Q_PROPERTY(cChannelSourceDriverHolder* preampControls READ preampControls CONSTANT)

public:
    // A number means something only together with its destination: 12 and 13 are bound with
    // DEST_DELAY, 15 to 18 with DEST_PREAMP. Change the two together.
    static constexpr UBYTE kDelayParam = 13;
    static constexpr UBYTE kDelayInParam = 12;
    static constexpr UBYTE kPolarityParam = 16;
    static constexpr UBYTE kTrimParam = 15;
    static constexpr UBYTE kStereoModeParam = 17;
    static constexpr UBYTE kStereoWidthParam = 18;

    // The channel may be null or lack a preamp; the drivers are then first bound by a later
    // UpdateDrivers.
    cPreampDriverHolder(cChannel* channel, cChannelManager* manager, QObject* parent);
    // Takes the system lock itself and holds it while the drivers and the source holder are
    // deleted.
    ~cPreampDriverHolder() override;

    void UpdateDrivers(cChannel* channel) override;

    // Null until a channel with a preamp has been bound, so users have to allow for that.
    cParamDriver* delayDriver() const { return mDelayDriver; }
    cParamDriver* delayInDriver() const { return mDelayInDriver; }
    cParamDriver* polDriver() const { return mPolDriver; }
    cParamDriver* trimDriver() const { return mTrimDriver; }
    // The two stereo drivers can stay null longer than the others, as they wait for an input
    // channel with an even index.
    cParamDriver* stereoModeDriver() const { return mStereoModeDriver; }
    cParamDriver* stereoWidthDriver() const { return mStereoWidthDriver; }
    cMeteringDriver* preampLMeterDriver() const { return mPreampLMeterDriver; }
    // A mono channel supplies no right meter. A page that shows one bar can use the highest meter,
    // which covers mono and stereo.
    cMeteringDriver* preampRMeterDriver() const { return mPreampRMeterDriver; }
    cMeteringDriver* preampHighestMeterDriver() const { return mPreampHighestMeterDriver; }
    cChannelSourceDriverHolder* preampControls() const { return mPreampControls; }

Q_SIGNALS:
    void delayDriverChanged();
    void delayInDriverChanged();
    void polDriverChanged();
    void trimDriverChanged();
    void stereoModeDriverChanged();
    void stereoWidthDriverChanged();
    void preampLMeterDriverChanged();
    void preampRMeterDriverChanged();
    void preampHighestMeterDriverChanged();
    // Declared for the pages; never emitted.
    void showSocketPreampControlsChanged();
    void showSrcBypassChanged();
    void digitalSocketSourceSrcBypassDriverChanged();

private:
    // Uses the channel without a null test, so call it only after the checks in UpdateDrivers have
    // passed.
    void UpdateMeterDrivers(cChannel* channel);

    // These initialisers run before the constructor body, so the first UpdateDrivers finds null
    // pointers and not stray values.
    cParamDriver* mDelayDriver = nullptr;
    cParamDriver* mDelayInDriver = nullptr;
    cParamDriver* mPolDriver = nullptr;
    cParamDriver* mTrimDriver = nullptr;
    cParamDriver* mStereoModeDriver = nullptr;
    cParamDriver* mStereoWidthDriver = nullptr;
    cMeteringDriver* mPreampLMeterDriver = nullptr;
    cMeteringDriver* mPreampRMeterDriver = nullptr;
    cMeteringDriver* mPreampHighestMeterDriver = nullptr;
    // Has no default value: the constructor's initialiser list sets it, and any further
    // constructor must do the same.
    cChannelSourceDriverHolder* mPreampControls;
};
