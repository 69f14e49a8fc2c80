/*
 * Builds handshake requests by overwriting the message the caller passes in, so one message can
 * serve request after request. The parameter mask is the large one: its payload is gathered row by
 * row from the recipients themselves.
 */
#include "link/handshake/HandshakeRequests.h"

#include "core/protocol/BrioProtocol.h"
#include "core/system/BrioSystem.h"

#include <cstring>

void MakeEmptyRequest(cBrioMessage& message, UBYTE type)
{
    message.SetLength(0);
    message.mType = type;
    message.mLongForm = 1;
}

void MakeFeatureSetRequest(cBrioMessage& message, int sessionType)
{
    message.SetLength(2);
    message.mType = Ov_MT_FEATURE_SET;
    message.mLongForm = 1;
    message[0] = UBYTE(sessionType);
    message[1] = 0;
}

void FillSyncParamMask(cBrioSystem& system, bool editorSync, UBYTE* mask)
{
    // Cleared first, because skipped rows and the bytes past the last row must go out as zero.
    std::memset(mask, 0, kSyncParamMaskLength);
    // Each row starts at 32 times its destination: destination 3 fills bytes 96 to 127.
    auto fillRow = [&](UBYTE destination) {
        // A destination without a recipient cannot hold anything: its row stays zero.
        if (system.IsRecipientPresent(destination))
            system.GetRecipient(destination)
                ->GetSyncParamMask(mask + kSyncParamMaskRow * destination, kSyncParamMaskRow, editorSync);
    };
    if (editorSync) {
        for (UBYTE destination : {DEST_SHOWMANAGER, DEST_USERS, DEST_SCENEMANAGER, DEST_LIBRARYMANAGER})
            fillRow(destination);
        return;
    }
    for (unsigned destination = 0; destination < kRegistryDestinationCount; ++destination)
        fillRow(UBYTE(destination));
}

void MakeSyncParamMaskRequest(cBrioMessage& message, cBrioSystem& system, bool editorSync)
{
    // The length comes first, since the mask is written straight into the payload.
    message.SetLength(ULONG(kSyncParamMaskLength));
    message.mType = Ov_MT_SYNC_PARAM_MASK;
    message.mLongForm = 1;
    FillSyncParamMask(system, editorSync, message.GetData());
}
