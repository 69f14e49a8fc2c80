#pragma once

#include "drivers/DriverCleaner.h"
#include "drivers/routing/QtRoutingDrivers.h"
#include "drivers/routing/RoutingDriver.h"
#include "drivers/values/ParamDriver.h"
#include "drivers/values/QtCommandParamDrivers.h"

#include <QObject>
#include <QString>

class cChannel;

// The input source of something fed from a socket: which routing type and socket feed
// it, and the preamp of that socket (gain, phantom power, pad) or, for a digital
// socket, its sample-rate-converter bypass. The preamp drivers follow the route: they
// address whatever socket currently feeds the destination. A port card or a socket
// that changes re-evaluates the source. Lives on the GUI thread.
class cChannelSourceDriverHolder : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool showPreampControls READ showPreampControls NOTIFY showPreampControlsChanged)
    Q_PROPERTY(bool showSrcBypass READ showSrcBypass NOTIFY showSrcBypassChanged)
    Q_PROPERTY(UBYTE sourceType READ sourceType NOTIFY sourceTypeChanged)
    Q_PROPERTY(UWORD sourceIndex READ sourceIndex NOTIFY sourceIndexChanged)
    Q_PROPERTY(iQtValueDriverInterface* gainDriver READ gainDriver NOTIFY gainDriverChanged)
    Q_PROPERTY(iQtValueDriverInterface* phantomPwrDriver READ phantomPwrDriver NOTIFY phantomPwrDriverChanged)
    Q_PROPERTY(iQtValueDriverInterface* padDriver READ padDriver NOTIFY padDriverChanged)
    Q_PROPERTY(cParamDriver* digitalSrcBypassDriver READ digitalSrcBypassDriver NOTIFY digitalSrcBypassDriverChanged)

public:
    static constexpr UBYTE kGainParam = 12;
    static constexpr UBYTE kPhantomParam = 13;
    static constexpr UBYTE kPadParam = 14;
    static constexpr UBYTE kSrcBypassParam = 14;
    static constexpr UBYTE kPortWatchParam = 12;

    explicit cChannelSourceDriverHolder(QObject* parent);
    ~cChannelSourceDriverHolder() override;

    // The destination(s) this source feeds, packed sNVRouting values (index in the low
    // 16 bits, routing type in the next 8); the routed drivers recall on the channel's
    // index, 255 without a channel. Evaluates the source.
    void SetDestination(ULONG destination, cChannel* channel);
    void SetDestination(ULONG left, ULONG right, cChannel* channel);
    // Routes a source to the destination (both sides of a stereo one); the result of
    // the last routing driver written.
    bool SetSource(sNVRouting source);

    bool showPreampControls() const { return mShowPreampControls; }
    bool showSrcBypass() const { return mShowSrcBypass; }
    UBYTE sourceType() const { return mSourceType; }
    UWORD sourceIndex() const { return mSourceIndex; }
    iQtValueDriverInterface* gainDriver() const { return mGainDriver; }
    iQtValueDriverInterface* phantomPwrDriver() const { return mPhantomPwrDriver; }
    iQtValueDriverInterface* padDriver() const { return mPadDriver; }
    cParamDriver* digitalSrcBypassDriver() const { return mDigitalSrcBypassDriver; }
    cRoutingDriver* LeftRoutingDriver() const { return mLeftRoutingDriver; }
    cRoutingDriver* RightRoutingDriver() const { return mRightRoutingDriver; }

    // The short name of a routing type; empty (logged) above the last type.
    Q_INVOKABLE QString shortRoutingNameForRoutingType(UBYTE RoutingType);
    // Local socket, Trunx socket, USB port and I/O port sources carry an index.
    Q_INVOKABLE bool indexVisibleForRoutingType(UBYTE RoutingType);
    Q_INVOKABLE QString stringFromUIChannelType(UBYTE RoutingType);
    // A source socket as shown: a local socket's name (its pair's name when stereo),
    // else the 1-based number, "n/n+1" when stereo.
    Q_INVOKABLE QString stringFromSocketIndex(UWORD SrcIndex, UWORD SrcType, bool bIsStereo);

Q_SIGNALS:
    void showPreampControlsChanged();
    void showSrcBypassChanged();
    void sourceTypeChanged();
    void sourceIndexChanged();
    void gainDriverChanged();
    void phantomPwrDriverChanged();
    void padDriverChanged();
    void digitalSrcBypassDriverChanged();
    void updateSourceSignal();

public Q_SLOTS:
    // Reads the source feeding the destination and what its socket offers.
    void SourceChangedSlot();

private:
    void Bind(ULONG left, ULONG right, bool stereo, cChannel* channel);
    static void BindRouting(cRoutingDriver*& driver, ULONG destination);

    cQtParamOnlyDriver* mOmniPortWatch = nullptr;
    cQtParamOnlyDriver* mPortBPlusWatch = nullptr;
    cRoutingDriver* mLeftRoutingDriver = nullptr;
    cRoutingDriver* mRightRoutingDriver = nullptr;
    cQtRoutedParamDriver* mPhantomPwrDriver = nullptr;
    cQtRoutedParamDriver* mPadDriver = nullptr;
    cQtRoutedParamDriver* mGainDriver = nullptr;
    cParamDriver* mDigitalSrcBypassDriver = nullptr;
    cDriverCleaner* mCleaner;
    ULONG mDestination = 0;
    UWORD mSourceIndex = 0;
    UBYTE mSourceType = 0;
    bool mShowPreampControls = false;
    bool mShowSrcBypass = false;
    bool mStereo = false;
};
