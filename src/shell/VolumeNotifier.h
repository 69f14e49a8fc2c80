#pragma once

#include "core/BrioTypes.h"

#include <QString>

// One drive arrival or removal as the platform reports it: a mask of drive
// letters (bit 0 A:, bit 4 E:, up to bit 25 Z:) and whether the drives arrived.
struct sVolumeNotice
{
    ULONG unitMask = 0;
    bool arrival = false;
};

// Where volume notices are delivered.
class iVolumeNoticeSink
{
public:
    virtual ~iVolumeNoticeSink() = default;
    virtual void VolumeNotice(const sVolumeNotice& notice) = 0;
};

// A platform source of volume notices. Sources that have nothing to report on a
// platform simply never deliver.
class iVolumeNotifier
{
public:
    virtual ~iVolumeNotifier() = default;
    virtual void SetSink(iVolumeNoticeSink* sink) = 0;
};

// The drive text of a notice: the lowest drive in the mask, e.g. "E:" for E and F
// together. A mask without a drive (bits 0 to 25 clear) logs and gives false.
bool VolumeNoticeDrive(const sVolumeNotice& notice, QString& drive);
