#pragma once

// Shared by the harnesses that feed the console system: the system the program builds
// at start-up, built once per fuzzing process and kept, and the messages they post.
#include "FuzzSupport.h"

#include "core/protocol/BrioMessage.h"
#include "core/protocol/BrioProtocol.h"
#include "core/system/BrioSystem.h"
#include "link/ProtocolSystemFactory.h"

#include <QCoreApplication>

#include <cstddef>
#include <cstring>
#include <string_view>

inline cBrioSystem* BuildFuzzConsole(int* argc, char*** argv)
{
    SilenceLog();
    static QCoreApplication* app = new QCoreApplication(*argc, *argv);
    (void)app;
    cBrioSystem* system = CreateProtocolSystem();
    FUZZ_CHECK(system != nullptr);
    return system;
}

// A message of the type holding the bytes, in the long form (as every reply of more
// than 255 bytes arrives).
inline cBrioMessage FuzzMessage(UBYTE type, const UBYTE* bytes, std::size_t length)
{
    cBrioMessage message(std::string_view(reinterpret_cast<const char*>(bytes), length), type);
    message.mLongForm = 1;
    return message;
}

// A parameter message to the destination: bytes 0 to 2 the destination twice and the
// parameter, then the given bytes from byte 3 on (a shorter one is cut as it came).
inline cBrioMessage FuzzParamMessage(UBYTE destination, UBYTE param, const UBYTE* bytes, std::size_t length)
{
    cBrioMessage message(ULONG(3 + length), Ov_MT_PARAM);
    message[PARAM_BYTE_DEST_AGAIN] = destination;
    message[PARAM_BYTE_DEST] = destination;
    message[PARAM_BYTE_PARAM] = param;
    if (length)
        std::memcpy(message.GetData() + 3, bytes, length);
    message.mLongForm = length + 3 > 255 ? 1 : 0;
    return message;
}

// Sets the session flags; the recipients hear of a change as the handshake tells them.
inline void SetFuzzSession(cBrioSystem* system, bool offline, bool editorSync)
{
    if (system->IsOffline() == offline && system->IsEditorSync() == editorSync)
        return;
    system->SetOffline(offline);
    system->SetEditorSync(editorSync);
    system->BroadcastSessionMode();
}
