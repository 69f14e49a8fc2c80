#pragma once

#include "DriverTestHub.h"

#include "drivers/channels/QtGangSettingsDriver.h"
#include "mirror/mixing/GangManagerRecipient.h"

#include <QByteArray>
#include <QList>

#include <string_view>

// Gang records for the gang driver and editor tests.
namespace GangTest {

inline u64 Mask(const QList<int>& channels)
{
    u64 mask = 0;
    for (int c : channels)
        mask |= u64(1) << c;
    return mask;
}

// The gang record message as it goes out and as the console sends it: 27 bytes, member
// bytes past the count 0.
inline QByteArray GangMessage(UBYTE gang, ULONG settings, const QList<int>& members)
{
    QByteArray out = Bytes({DEST_GANG_MANAGER, DEST_GANG_MANAGER, PARAM_GANG_SETTINGS, gang, 0, 0, 0});
    for (int shift = 0; shift < 32; shift += 8)
        out.append(char((settings >> shift) & 0xFF));
    out.append(char(members.size()));
    for (int m : members)
        out.append(char(m));
    out.append(QByteArray(int(cQtGangSettingsDriver::kMessageLength) - int(out.size()), '\0'));
    return out;
}

inline cBrioMessage LongMessage(const QByteArray& bytes)
{
    cBrioMessage message(std::string_view(bytes.constData(), std::size_t(bytes.size())), Ov_MT_PARAM);
    message.mLongForm = 1;
    return message;
}

} // namespace GangTest
