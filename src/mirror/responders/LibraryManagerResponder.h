#pragma once

#include "core/protocol/BrioProtocol.h"
#include "mirror/responders/DestinationResponder.h"
#include "state/library/LibraryRecord.h"

#include <cstddef>
#include <functional>

class cLibrary;
class cLibraryManagerRecipient;

// Offline, answers the library requests of destination 4 as the console would: builds
// libraries from the live channels, renames and deletes them, and recalls them into
// the live state. Store, rename and delete answer with the console's notices (31 and
// 30), which the recipient applies; a recall goes to destination 0, which applies it.
class cLibraryManagerResponder : public cDestinationResponder
{
public:
    using tLibraryLookup = std::function<cLibrary*(std::size_t index)>;

    // The recall message and the stored notice: the parameter bytes and the record's body.
    static constexpr ULONG kReplyLength = kParamMessageLength + kLibraryBodySize; // 395

    cLibraryManagerResponder();
    ~cLibraryManagerResponder() override;

    void EntrypointMessage(cBrioMessage& message) override;
    const char* GetName() const override { return "cLibraryManagerResponder"; }

    // Fills a library from the live state: a channel (types 1 to 7), an FX unit 0 to 7
    // (type 8, whose name is set first), nothing (type 9) or the input patch (type 10);
    // then name, type, version 1.6.1.1 and kind 4. False for a null library, a channel
    // without a type, an FX unit above 7, another type or a name over 16 characters.
    // Neither the valid flag nor the image changes.
    static bool StoreLibraryFromChannel(cLibrary* library, eLibraryType type, UBYTE channel, const char* name);
    // Renames a valid library (at most 16 characters kept); an FX library's FX record
    // takes the same name. False for a null or invalid library.
    static bool StoreLibraryName(cLibrary* library, const char* name);
    // The stored-library notice: parameter 31 of destination 4 with the channel, the
    // success byte, the index and, on success, the library's body from byte 7.
    static void BuildLibraryStoredReply(
        cBrioMessage& message, const cLibrary* library, UBYTE channel, UWORD index, bool success);

    // Recalls a library into channel (or FX unit) `channel` through destination 0.
    void RecallLibrary(const sLibrary* record, UBYTE channel);
    // Byte 3 the channel, bytes 5 and 6 the index; nothing for an index the lookup does
    // not know or a library that is not valid.
    void HandleRecallMessage(const cBrioMessage& message, const tLibraryLookup& lookup);

private:
    cLibraryManagerRecipient* Store() const;
    void StoreNew(const cBrioMessage& message);
    void Rename(const cBrioMessage& message);
    void Overwrite(const cBrioMessage& message);
    void Delete(const cBrioMessage& message);
    void RecallChannelLibrary(const sLibrary& record, UBYTE channel);
    void SendReply(cBrioMessage& reply);
};
