/*
 * Reads the name of an FX unit's preset from the library recipient and offers it as text to QML.
 * Messages serve only as triggers: EntrypointMessage and OtherBrioMessage decide whether one
 * matters, and Refresh then fetches the name anew. Later names travel through mArrivedName and a
 * signal to setInternalValue, the one place that changes the text.
 */
#include "drivers/channels/QtFXPresetNameDriver.h"

#include "core/protocol/BrioProtocol.h"
#include "core/system/BrioSystem.h"
#include "core/Logger.h"
#include "core/system/RecipientBase.h"
#include "state/records/NVUnitRecords.h"
#include "drivers/values/RecallParams.h"

#include <cstring>

namespace {

constexpr UBYTE kLibraryStored = 31; // the library manager's stored-library notice

// The keys held for the driver's whole life, outside its own key set.
struct sDirectKey
{
    UBYTE dest;
    UBYTE param;
};
// These are registered with the system directly because SetFxUnit clears the driver's own key set,
// and they have to survive that, also while the driver is disabled.
constexpr sDirectKey kDirectKeys[] = {
    {DEST_SCENEMANAGER, kSceneRecalled},
    {DEST_SCENEMANAGER, kSceneDataRecalled},
    {DEST_REGISTRY, PARAM_BASE_NV_UPDATE},
};

} // namespace

cQtFXPresetNameDriver::cQtFXPresetNameDriver(UBYTE fxUnit, QObject* parent)
    : QObject(parent)
    , cVoDriverBase(BRIO_OBJ_SCAN_NEVER)
    , mFxUnit(fxUnit)
{
    if (cBrioSystem* system = GetBrioSystem()) {
        mLibraryRecipient = system->GetRecipient(DEST_LIBRARYMANAGER);
        for (const sDirectKey& key : kDirectKeys)
            system->AddToInformList(this, key.dest, key.param);
    }
    SubscribeToUnit(fxUnit);
    connect(this, &cQtFXPresetNameDriver::internalValueChanged, this, &cQtFXPresetNameDriver::ShowArrivedName);
    Refresh(true);
}

cQtFXPresetNameDriver::~cQtFXPresetNameDriver()
{
    // The direct keys must be taken out by hand, or the system would keep a pointer to a destroyed
    // driver.
    if (cBrioSystem* system = GetBrioSystem()) {
        for (const sDirectKey& key : kDirectKeys)
            system->RemoveFromInformList(this, key.dest, key.param);
    }
}

const char* cQtFXPresetNameDriver::GetName() const
{
    return "cQtFXPresetNameDriver";
}

void cQtFXPresetNameDriver::SubscribeToUnit(UBYTE fxUnit)
{
    AddToInformList(DEST_REGISTRY, PARAM_BASE_LIB_RECALL, fxUnit);
    AddToInformList(DEST_LIBRARYMANAGER, kLibraryStored, 0);
}

void cQtFXPresetNameDriver::SetFxUnit(UBYTE fxUnit, bool enable)
{
    // Held over the whole change, so no message is dispatched between dropping the old keys and
    // reading the new unit's name.
    cBrioSystemLocker lock;
    mEnabled.store(enable);
    // The old keys go in either case, otherwise the driver would go on listening to the previous
    // unit too. Disabling returns before mFxUnit is stored, so later scene recalls still read the
    // old unit.
    RemoveFromAllInformLists();
    if (!enable)
        return;
    mFxUnit.store(fxUnit);
    SubscribeToUnit(fxUnit);
    Refresh(false);
}

void cQtFXPresetNameDriver::Refresh(bool firstTime)
{
    const void* data = nullptr;
    if (mLibraryRecipient)
        mLibraryRecipient->GetNVValueForParam(mFxUnit.load(), 0, kLibraryStored, &data);
    // The name stays empty when there is no recipient or no data, and that empty name replaces the
    // text shown.
    QString name;
    if (data) {
        // The field is filled from scene images and notices as it comes: a name that
        // uses all of it has no terminator, so no more than the field is read.
        const char* text = static_cast<const char*>(data);
        name = QString::fromUtf8(text, qsizetype(strnlen(text, kNVFxPresetNameLength)));
    }
    if (firstTime) {
        // The constructor's read sets the text at once. Later reads can run on the dispatch
        // thread, which must not touch mText, so they take the queued path below.
        setInternalValue(name, true);
        return;
    }
    mArrivedName.Put(name);
    Q_EMIT internalValueChanged();
}

void cQtFXPresetNameDriver::ShowArrivedName()
{
    setInternalValue(mArrivedName.Latest(), false);
}

void cQtFXPresetNameDriver::setInternalValue(QString value, bool firstTime)
{
    // The first call skips the comparison, so textChanged is emitted even for an empty name.
    if (!firstTime && value == mText)
        return;
    mText = value;
    Q_EMIT textChanged();
}

void cQtFXPresetNameDriver::EntrypointMessage(cBrioMessage& message)
{
    if (message.mType != Ov_MT_PARAM || message.GetLength() < kParamMessageLength)
        return;
    const UBYTE dest = message[PARAM_BYTE_DEST];
    const UBYTE param = message[PARAM_BYTE_PARAM];
    // Any stored-library notice that reaches the driver may have renamed its unit.
    if (dest == DEST_LIBRARYMANAGER && param == kLibraryStored) {
        Refresh(false);
        return;
    }
    OtherBrioMessage(dest, param);
}

void cQtFXPresetNameDriver::OtherBrioMessage(UBYTE dest, UBYTE param)
{
    switch (dest) {
    case DEST_REGISTRY:
        if (param == PARAM_BASE_LIB_RECALL || param == PARAM_BASE_COPY_PASTE_RESET || param == PARAM_BASE_NV_UPDATE)
            Refresh(false);
        return;
    case DEST_SCENEMANAGER:
        if (param == kSceneDataRecalled || param == kSceneRecalled)
            Refresh(false);
        return;
    // A library-manager message with a parameter other than 31 also ends here and is logged.
    default: BRIO_LOG_ERROR("Unexpected destination:%d", int(dest)); return;
    }
}
