#pragma once

#include "channels/packages/SelectedChannelHolderFactory.h"
#include "processing/DriverHolder.h"
#include "processing/InsertDriverHolder.h"
#include "processing/PEQDriverHolder.h"
#include "processing/PreampDriverHolder.h"
#include "processing/PreampModelDriverHolder.h"
#include "processing/RoutingSettingsDriverHolder.h"

class cPropertyCleaner;

// The block holders of the selected audio channel in one object, reached by the
// processing pages as the selection's channelDrivers. Each block holder is made once,
// for the first audio channel, and afterwards only re-bound, so the objects QML binds
// to never change. The cells whose holders this program does not build yet stay null.
// Made, re-bound and destroyed under the dispatch lock.
class cSelectedAudioChannelDriverHolder : public cDriverHolder
{
    Q_OBJECT
    Q_PROPERTY(cPreampDriverHolder* preampDriverHolder READ preampDriverHolder NOTIFY preampDriverHolderChanged)
    Q_PROPERTY(QObject* compDriverHolder READ compDriverHolder NOTIFY compDriverHolderChanged)
    Q_PROPERTY(QObject* gateDriverHolder READ gateDriverHolder NOTIFY gateDriverHolderChanged)
    Q_PROPERTY(QObject* geqDriverHolder READ geqDriverHolder NOTIFY geqDriverHolderChanged)
    Q_PROPERTY(cPEQDriverHolder* peqDriverHolder READ peqDriverHolder NOTIFY peqDriverHolderChanged)
    Q_PROPERTY(QObject* hpfDriverHolder READ hpfDriverHolder NOTIFY hpfDriverHolderChanged)
    Q_PROPERTY(QObject* ammSideChainDriverHolder READ ammSideChainDriverHolder NOTIFY ammSideChainDriverHolderChanged)
    Q_PROPERTY(cInsertDriverHolder* insertDriverHolder READ insertDriverHolder NOTIFY insertDriverHolderChanged)
    Q_PROPERTY(QObject* fxDriverHolder READ fxDriverHolder NOTIFY fxDriverHolderChanged)
    Q_PROPERTY(cPreampModelDriverHolder* preampModelDriverHolder READ preampModelDriverHolder NOTIFY preampModelDriverHolderChanged)
    Q_PROPERTY(cRoutingSettingsDriverHolder* routingSettingsDriverHolder READ routingSettingsDriverHolder NOTIFY
            routingSettingsDriverHolderChanged)

public:
    cSelectedAudioChannelDriverHolder(cChannel* channel, cChannelManager* channels, QObject* parent);
    ~cSelectedAudioChannelDriverHolder() override;

    // Re-binds every block holder to an audio channel; nothing for any other strip.
    void UpdateDrivers(cChannel* channel) override;

    // The factory the selection manager makes its holder with.
    static tSelectedChannelHolderFactory Factory();

    cPreampDriverHolder* preampDriverHolder() const { return mPreampDriverHolder; }
    QObject* compDriverHolder() const { return mCompDriverHolder; }
    QObject* gateDriverHolder() const { return mGateDriverHolder; }
    QObject* geqDriverHolder() const { return mGeqDriverHolder; }
    cPEQDriverHolder* peqDriverHolder() const { return mPeqDriverHolder; }
    QObject* hpfDriverHolder() const { return mHpfDriverHolder; }
    QObject* ammSideChainDriverHolder() const { return mAmmSideChainDriverHolder; }
    cInsertDriverHolder* insertDriverHolder() const { return mInsertDriverHolder; }
    QObject* fxDriverHolder() const { return mFxDriverHolder; }
    cPreampModelDriverHolder* preampModelDriverHolder() const { return mPreampModelDriverHolder; }
    cRoutingSettingsDriverHolder* routingSettingsDriverHolder() const { return mRoutingSettingsDriverHolder; }

Q_SIGNALS:
    void preampDriverHolderChanged();
    void compDriverHolderChanged();
    void gateDriverHolderChanged();
    void geqDriverHolderChanged();
    void peqDriverHolderChanged();
    void hpfDriverHolderChanged();
    void ammSideChainDriverHolderChanged();
    void insertDriverHolderChanged();
    void fxDriverHolderChanged();
    void preampModelDriverHolderChanged();
    void routingSettingsDriverHolderChanged();

private:
    void BuildHolders(cChannel* channel);

    cPropertyCleaner* mCleaner;
    cPreampDriverHolder* mPreampDriverHolder = nullptr;
    QObject* mCompDriverHolder = nullptr;
    QObject* mGateDriverHolder = nullptr;
    QObject* mGeqDriverHolder = nullptr;
    cPEQDriverHolder* mPeqDriverHolder = nullptr;
    QObject* mHpfDriverHolder = nullptr;
    QObject* mAmmSideChainDriverHolder = nullptr;
    cInsertDriverHolder* mInsertDriverHolder = nullptr;
    QObject* mFxDriverHolder = nullptr;
    cPreampModelDriverHolder* mPreampModelDriverHolder = nullptr;
    cRoutingSettingsDriverHolder* mRoutingSettingsDriverHolder = nullptr;
};
