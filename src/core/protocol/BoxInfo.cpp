/*
 * Holds the console's identity and maps its box id to a fixed capability record. SetBoxInfo writes
 * all fields under one lock and then calls the Changed hook, which cQtBoxInfo turns into a signal.
 * Getters lock separately, so values from two calls may belong to different updates.
 */
#include "core/protocol/BoxInfo.h"

#include <QMutexLocker>

namespace {

//                                 inputs layers sockets keys rotaries -   -   -  matrix -  -  -  -  -   outputs
constexpr sModelInfo kModelTZS = {16, 6, 17, 8, 0, 48, 12, 1, 6, 4, 8, 8, 8, 32, 12};
constexpr sModelInfo kModelTZM = {24, 6, 25, 16, 4, 48, 12, 1, 6, 4, 8, 8, 8, 32, 14};
constexpr sModelInfo kModelTZL = {32, 6, 33, 16, 8, 48, 12, 1, 6, 4, 8, 8, 8, 32, 16};

} // namespace

cBoxInfo::cBoxInfo()
{
    // Virtual calls made during construction stay in this class, so this runs the empty Changed
    // and a cQtBoxInfo emits no signal for its defaults.
    SetBoxInfo(BOX_ID_TZL, 0, 0, 0, 0, 0);
}

cBoxInfo::~cBoxInfo() = default;

void cBoxInfo::Changed() {}

void cBoxInfo::PendingChanged() {}

bool cBoxInfo::IsKnownBoxId(UBYTE boxId)
{
    return boxId == BOX_ID_TZS || boxId == BOX_ID_TZM || boxId == BOX_ID_TZL || boxId == BOX_ID_TZX;
}

void cBoxInfo::SetBoxInfo(
    UBYTE boxId, int HWVersion, UBYTE featureVersion, UBYTE maintenanceVersion, ULONG svnVersion, UBYTE extra)
{
    {
        // The lock ends with this block, before Changed runs. QMutex is not recursive by default,
        // so a directly connected slot that calls a getter would otherwise deadlock.
        QMutexLocker lock(&mMutex);
        mBoxId = IsKnownBoxId(boxId) ? boxId : UBYTE(BOX_ID_TZL);
        mHWVersion = HWVersion;
        mFeatureVersion = featureVersion;
        mMaintenanceVersion = maintenanceVersion;
        mSvnRevision = svnVersion;
        mExtra = extra;
        // Hardware 1, feature 2 and maintenance 3 give "1.2.3"; the revision and extra byte are
        // left out.
        mVersionText = std::to_string(HWVersion) + "." + std::to_string(featureVersion) + "."
            + std::to_string(maintenanceVersion);
    }
    Changed();
}

UBYTE cBoxInfo::GetBoxId() const
{
    QMutexLocker lock(&mMutex);
    return mBoxId;
}

int cBoxInfo::HWVersion() const
{
    QMutexLocker lock(&mMutex);
    return mHWVersion;
}

UBYTE cBoxInfo::FeatureVersion() const
{
    QMutexLocker lock(&mMutex);
    return mFeatureVersion;
}

UBYTE cBoxInfo::MaintenanceVersion() const
{
    QMutexLocker lock(&mMutex);
    return mMaintenanceVersion;
}

ULONG cBoxInfo::SvnRevision() const
{
    QMutexLocker lock(&mMutex);
    return mSvnRevision;
}

UBYTE cBoxInfo::ExtraByte() const
{
    QMutexLocker lock(&mMutex);
    return mExtra;
}

std::string cBoxInfo::VersionText() const
{
    QMutexLocker lock(&mMutex);
    return mVersionText;
}

const sModelInfo* cBoxInfo::GetModelInfo() const
{
    // Not null, because SetBoxInfo stores known ids only. The record is a constant, so the pointer
    // stays valid after later updates.
    return ModelInfoForBoxId(GetBoxId());
}

const sModelInfo* cBoxInfo::ModelInfoForBoxId(UBYTE boxId)
{
    switch (boxId) {
    case BOX_ID_TZS:
    // This id has no record of its own and shares the one for BOX_ID_TZS.
    case BOX_ID_TZX: return &kModelTZS;
    case BOX_ID_TZM: return &kModelTZM;
    case BOX_ID_TZL: return &kModelTZL;
    default: return nullptr;
    }
}

cQtBoxInfo::cQtBoxInfo(QObject* parent)
    : QObject(parent)
{}

void cQtBoxInfo::Changed()
{
    Q_EMIT BoxInfoChanged();
}

void cQtBoxInfo::PendingChanged()
{
    Q_EMIT PendingBoxInfoChanged();
}
