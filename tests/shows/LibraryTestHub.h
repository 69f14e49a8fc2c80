#pragma once

#include "DriverTestHub.h"

#include "mirror/scenes/LibraryManagerRecipient.h"
#include "mirror/responders/LibraryManagerResponder.h"
#include "mirror/responders/TZMessageResponder.h"
#include "state/library/Library.h"

#include <cstring>

// The driver hub with the library store and, offline, the library responder playing
// the console. Online the responder is quiet and what is sent reaches the recording link.
class cLibraryTestHub : public cDriverTestHub
{
public:
    cLibraryTestHub()
    {
        store = Install<cLibraryManagerRecipient>(DEST_LIBRARYMANAGER);
        auto* chain = new cTZMessageResponder;
        chain->AddResponder(new cLibraryManagerResponder);
        SetResponderChain(chain);
        SetSession(true, false);
    }

    void SetSession(bool offline, bool editorSync)
    {
        cBrioSystemLocker lock;
        SetOffline(offline);
        SetEditorSync(editorSync);
        BroadcastSessionMode();
    }

    // A valid library record of a type, named as given; an FX record carries the
    // program type and its own name.
    static sLibrary Record(eLibraryType type, const char* name, UBYTE fxType = 2)
    {
        sLibrary record {};
        record.version[0] = 1;
        record.version[1] = 6;
        record.kind = 4;
        record.type = type;
        std::strncpy(reinterpret_cast<char*>(record.name), name, sizeof record.name);
        if (type == LIB_FX) {
            record.payload.fx.fxType = fxType;
            std::strncpy(reinterpret_cast<char*>(record.payload.fx.presetName), name,
                sizeof record.payload.fx.presetName);
        }
        return record;
    }

    // A user slot holding a valid library (image included).
    void FillUser(std::size_t slot, eLibraryType type, const char* name, UBYTE fxType = 2)
    {
        cBrioSystemLocker lock;
        *store->UserLibrary(slot) = cLibrary(Record(type, name, fxType));
    }
    void ClearUser()
    {
        cBrioSystemLocker lock;
        for (std::size_t i = 0; i < cLibraryManagerRecipient::kUserLibraries; ++i)
            store->UserLibrary(i)->SetValid(false);
    }

    cLibraryManagerRecipient* store = nullptr;
};
