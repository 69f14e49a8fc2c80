#pragma once

#include "core/BrioTypes.h"

#include <QMutex>
#include <QObject>

#include <string>

// The fixed capability record of a console model (15 bytes).
struct sModelInfo
{
    UBYTE mLocalInputs; // local inputs; strips of a fader-bank layer
    UBYTE mLayers; // fader-bank layers
    UBYTE mLocalInputSockets; // local input sockets
    UBYTE mSoftKeys;
    UBYTE mSoftRotaries;
    UBYTE mReserved5;
    UBYTE mReserved6;
    UBYTE mReserved7;
    UBYTE mMatrixChannels;
    UBYTE mReserved9;
    UBYTE mReserved10;
    UBYTE mReserved11;
    UBYTE mReserved12;
    UBYTE mReserved13;
    UBYTE mLocalOutputs; // local output sockets
};
static_assert(sizeof(sModelInfo) == 15);

// Console model ids.
enum eBoxId : UBYTE { BOX_ID_TZS = 1, BOX_ID_TZM = 2, BOX_ID_TZL = 3, BOX_ID_TZX = 7 };

// The model and firmware identity of the console the system talks to (or, offline,
// of the model being edited). Every member is guarded by the object's own mutex.
class cBoxInfo
{
public:
    cBoxInfo();
    virtual ~cBoxInfo();

    virtual void Changed();
    virtual void PendingChanged();

    // Any box id other than 1, 2, 3 and 7 is stored as 3.
    void SetBoxInfo(
        UBYTE boxId, int HWVersion, UBYTE featureVersion, UBYTE maintenanceVersion, ULONG svnVersion, UBYTE extra);

    UBYTE GetBoxId() const;
    int HWVersion() const;
    UBYTE FeatureVersion() const;
    UBYTE MaintenanceVersion() const;
    ULONG SvnRevision() const;
    UBYTE ExtraByte() const;
    std::string VersionText() const;

    const sModelInfo* GetModelInfo() const;
    // Null for a box id other than 1, 2, 3 and 7.
    static const sModelInfo* ModelInfoForBoxId(UBYTE boxId);
    static bool IsKnownBoxId(UBYTE boxId);

private:
    UBYTE mBoxId = BOX_ID_TZL;
    int mHWVersion = 0;
    UBYTE mFeatureVersion = 0;
    UBYTE mMaintenanceVersion = 0;
    ULONG mSvnRevision = 0;
    UBYTE mExtra = 0;
    std::string mVersionText;
    mutable QMutex mMutex;
};

// The box information as Qt sees it: the hooks become signals.
class cQtBoxInfo : public QObject, public cBoxInfo
{
    Q_OBJECT
public:
    explicit cQtBoxInfo(QObject* parent = nullptr);

    void Changed() override;
    void PendingChanged() override;

Q_SIGNALS:
    void BoxInfoChanged();
    void PendingBoxInfoChanged();
};
