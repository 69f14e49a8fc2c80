/*
 * Finds the drive a volume notice is about: the lowest set bit gives the letter, so a mask of 0x0C
 * yields "C:". On failure drive keeps its old value.
 */
#include "shell/VolumeNotifier.h"

#include "core/Logger.h"

namespace {
constexpr ULONG kDriveBits = (1u << 26) - 1; // A: to Z:
}

bool VolumeNoticeDrive(const sVolumeNotice& notice, QString& drive)
{
    const ULONG drives = notice.unitMask & kDriveBits;
    if (drives == 0) {
        BRIO_LOG_ERROR("%s", "BroadcastVolume->dbcv_unitmask is 0");
        return false;
    }
    int bit = 0;
    // Ends at bit 25 at the latest, because the mask was found nonzero above.
    while (!(drives & (1u << bit)))
        ++bit;
    drive = QString(QChar('A' + bit)) + QLatin1Char(':');
    return true;
}
