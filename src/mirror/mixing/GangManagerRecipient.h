#pragma once

#include "mirror/BrioRecipient.h"
#include "state/records/GangSettings.h"

// Parameters of DEST_GANG_MANAGER.
enum eGangManagerParam : UBYTE {
    PARAM_GANG_COPY_DATA = 8, // reaches here through destination 0
    PARAM_GANG_SETTINGS = 12, // [3] gang, [7..23] its settings in wire form
};

// The recipient of DEST_GANG_MANAGER: applies gang settings to the live state, keeps
// the gang table derived from it, and copies the groups a gang links from one member
// to the others, sending each changed member to the live state through destination 0.
class cGangManagerRecipient : public cBrioRecipient, private iGangCopyListener
{
public:
    static constexpr std::size_t kGangCopyMessageLength = 643;
    static constexpr std::size_t kGangSettingsMessageLength = 24;

    explicit cGangManagerRecipient(cNVData* nvData);
    ~cGangManagerRecipient() override;

    const char* GetName() const override { return "cGangManagerRecipient"; }
    void EntrypointMessage(cBrioMessage& message, cBrioObject* sender) override;
    bool SetNVValueForParam(ULONG value, UWORD channel, UBYTE mix, UBYTE param, const void* data) override;
    // Parameter 12 gives the address of the live flag word of gang `channel` (0 to 15).
    ULONG GetNVValueForParam(UWORD channel, UBYTE mix, UBYTE param, const void** data) const override;
    // Stages 0, 2 and 3 rebuild the gang table.
    void NVUpdate(cBrioMessage& message) override;

    // Copies the linked groups of the source's gang to every other member in the
    // state; with send on, each member then goes to the live state as gang-copy data.
    void GangCopy(sNVData& state, const sGangTable& table, UBYTE source, const uControlSelection* restriction,
        bool send);
    // The same with this recipient's own gang table.
    void GangCopy(sNVData& state, UBYTE source, const uControlSelection* restriction, bool send);
    void RebuildGangTable();
    const sGangTable& GangTable() const { return mGangTable; }

    static void GangSettingsToControlSelection(
        const sGangSettings& gang, uControlSelection& channel, uControlSelection& main, uControlSelection& otherMix);
    static void BuildGangMemberLists(sGangTable& table);
    static void ClearGangFlags(uGangFlags& flags);
    static void SerialiseGangSettings(const sGangSettings& gang, UBYTE* out);
    static void DeserialiseGangSettings(sGangSettings& gang, const UBYTE* in);

private:
    void GangMemberCopied(const sNVData& state, unsigned member) override;
    void ApplySettings(const cBrioMessage& message);

    cBrioMessage mGangCopyMessage;
    sGangTable mGangTable {};
};

// The gang manager of the global system, or null when it has none.
cGangManagerRecipient* GangManagerOfSystem();
