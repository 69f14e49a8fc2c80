#pragma once

#include "core/system/VoDriverBase.h"
#include "state/records/GangSettings.h"

#include <QMutex>
#include <QObject>
#include <QtGlobal>

class cRecipientBase;

// A mask of global channel indices, bit c for channel c; only channels 0 to 62 are used.
using u64 = quint64;

// The protocol side of the gang editor: reads the selected gang's settings word and
// members from the live state whenever a scene, a show or the whole state is loaded
// or the console changes a gang (another gang only when that changed the selected
// one's members), tracks which inputs are in any gang, and sends a new record for the
// selected gang (first member first, the others in ascending channel order) from the
// tick after SetGangSettings. Member bytes past the count go out as 0.
class cQtGangSettingsDriver : public QObject, public cVoDriverBase
{
    Q_OBJECT

public:
    static constexpr ULONG kSettingsMask = 0xFFF; // the twelve settings bits
    static constexpr UBYTE kNoFirstMember = 255;
    static constexpr unsigned kLastMemberChannel = 62;
    static constexpr ULONG kMessageLength = 27;
    static constexpr ULONG kRecordAt = 7;

    cQtGangSettingsDriver(QObject* parent, eBrioObjectScanStyle scanStyle);
    ~cQtGangSettingsDriver() override;

    const char* GetName() const override;
    void EntrypointMessage(cBrioMessage& message) override;
    void ActionTick() override;
    // Gangs 0 to 7; any other is refused and logged. The new gang's
    // gangSettingsInvalid is emitted before this returns.
    virtual void SelectGang(UBYTE gang);
    // Queues the record for the selected gang: firstMember (kNoFirstMember for none)
    // then every other input of the mask. More than twelve members, or a first member
    // that is no input channel, drops the request with a log line.
    virtual void SetGangSettings(ULONG settings, u64 members, UBYTE firstMember);

    UBYTE GangIndex() const;
    // The inputs that are in any gang, as last read.
    u64 GangedInputs() const;
    // The settings word and the members of the selected gang, as last read.
    ULONG SelectedSettings() const;
    u64 SelectedMembers() const;

    static bool IsMemberChannel(unsigned channel);

Q_SIGNALS:
    void gangSettingsInvalid(UBYTE GangIndex, ULONG GangSettings, u64 Members);
    void inputModelInvalid();

private:
    struct sSelectedGang
    {
        UBYTE gang;
        ULONG settings;
        u64 members;
    };
    // Reads and stores the selected gang; the caller holds the system lock and emits.
    sSelectedGang ReadSelectedGang();
    void RefreshGangedInputs(bool force);

    mutable QMutex mMutex;
    UBYTE mGangIndex = 0;
    sGangSettings mRecord {};
    UBYTE mRecordGang = 0; // the gang selected when the record was queued
    bool mRecordPending = false;
    ULONG mSettings = 0; // of the selected gang, as last read
    u64 mMembers = 0;
    u64 mGangedInputs = 0;
    cRecipientBase* mGangRecipient = nullptr; // not owned
};
