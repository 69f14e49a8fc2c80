/*
 * Hands the pages the driver pointers of the valve stage for the bound channel, plus two texts and
 * a visibility flag that go with them. UpdateDrivers is the way in; the private helpers test
 * whether a channel can be bound, bind the drivers and look up the texts. The driver pointers may
 * change, so each has a notify signal, whereas the list of type names and its count are constant.
 */
#pragma once

#include "drivers/values/ControlDrivers.h"
#include "drivers/values/ParamDriver.h"
#include "processing/DriverHolder.h"

#include <QStringList>

// The modelled valve stage behind an input's preamp: in, mode, valve type, drive and
// output level, the stage's meter, and the texts its page shows. The drivers follow
// the last selected channel that can carry a preamp model.
class cPreampModelDriverHolder : public cDriverHolder
{
    Q_OBJECT
    Q_PROPERTY(cCCDriver* valvetoneValveDriveDriver READ valvetoneValveDriveDriver NOTIFY
            valvetoneValveDriveDriverChanged)
    Q_PROPERTY(
        cCCDriver* valvetoneValveTrimDriver READ valvetoneValveTrimDriver NOTIFY valvetoneValveTrimDriverChanged)
    Q_PROPERTY(cParamDriver* valvetoneValveTypeDriver READ valvetoneValveTypeDriver NOTIFY
            valvetoneValveTypeDriverChanged)
    Q_PROPERTY(
        cParamDriver* valvetoneValveInDriver READ valvetoneValveInDriver NOTIFY valvetoneValveInDriverChanged)
    Q_PROPERTY(cParamDriver* modeDriver READ modeDriver NOTIFY modeDriverChanged)
    Q_PROPERTY(cMeteringDriver* meterDriver READ meterDriver NOTIFY meterDriverChanged)
    Q_PROPERTY(QStringList valvetoneTypeStrings READ valvetoneTypeStrings CONSTANT)
    Q_PROPERTY(QString valvetoneTypeString READ valvetoneTypeString NOTIFY valvetoneTypeStringChanged)
    Q_PROPERTY(QString fineAdjString READ fineAdjString NOTIFY fineAdjStringChanged)
    Q_PROPERTY(bool showValvetoneValve READ showValvetoneValve NOTIFY showValvetoneValveChanged)
    Q_PROPERTY(int valvetoneTypeStringCount READ valvetoneTypeStringCount CONSTANT)

public:
    // In and mode are parameters 12 and 13, the other three are 20 to 22, so the five numbers
    // cannot be counted up from one base.
    static constexpr UBYTE kInParam = 12;
    static constexpr UBYTE kModeParam = 13;
    static constexpr UBYTE kTrimParam = 20;
    static constexpr UBYTE kTypeParam = 21;
    static constexpr UBYTE kDriveParam = 22;
    // The trim range spans 9216 steps, from 26624 to 35840, and so uses only part of what a UWORD
    // can hold.
    static constexpr UWORD kTrimMin = 26624;
    static constexpr UWORD kTrimMax = 35840;
    static constexpr UWORD kValvetoneMode = 2;
    // Types run from 0 to 5. The count property returns this number and not the length of the
    // string list, so the list needs six entries to match it.
    static constexpr int kTypeCount = 6;

    cPreampModelDriverHolder(cChannel* channel, cChannelManager* channels, QObject* parent);
    ~cPreampModelDriverHolder() override;

    void UpdateDrivers(cChannel* channel) override;

    cCCDriver* valvetoneValveDriveDriver() const { return mDriveDriver; }
    cCCDriver* valvetoneValveTrimDriver() const { return mTrimDriver; }
    cParamDriver* valvetoneValveTypeDriver() const { return mTypeDriver; }
    cParamDriver* valvetoneValveInDriver() const { return mInDriver; }
    cParamDriver* modeDriver() const { return mModeDriver; }
    cMeteringDriver* meterDriver() const { return mMeterDriver; }
    QStringList valvetoneTypeStrings() const { return mTypeStrings; }
    // The texts at the type driver's value; empty for a type of 6 or more.
    QString valvetoneTypeString() const;
    QString fineAdjString() const;
    bool showValvetoneValve() const;
    int valvetoneTypeStringCount() const { return kTypeCount; }

Q_SIGNALS:
    void valvetoneValveDriveDriverChanged();
    void valvetoneValveTrimDriverChanged();
    void valvetoneValveTypeDriverChanged();
    void valvetoneValveInDriverChanged();
    void modeDriverChanged();
    void meterDriverChanged();
    void valvetoneTypeStringChanged();
    void fineAdjStringChanged();
    void showValvetoneValveChanged();

private:
    // Static and given a const channel, so the answer does not depend on what the holder has
    // bound.
    static bool CanBind(const cChannel* channel);
    void BindDrivers(cChannel* channel);
    // The cell is a reference to the pointer, so the member itself can be set here. Only the drive
    // and trim members have the type it accepts.
    bool BindCC(cCCDriver*& cell, UWORD min, UWORD max, UBYTE param, UBYTE channel);
    QString TextAtType(const QStringList& texts) const;

    // The driver pointers start out null, and the getters pass that null on until a channel is
    // bound.
    cCCDriver* mDriveDriver = nullptr;
    cCCDriver* mTrimDriver = nullptr;
    cParamDriver* mTypeDriver = nullptr;
    cParamDriver* mInDriver = nullptr;
    cParamDriver* mModeDriver = nullptr;
    cMeteringDriver* mMeterDriver = nullptr;
    QStringList mTypeStrings;
    QStringList mFineAdjStrings;
};
