#pragma once

#include "core/protocol/BrioMessage.h"
#include "core/protocol/BrioProtocol.h"
#include "drivers/meters/RtaMeterDriver.h"

#include <functional>

// Writes into an analyser message (type 22), for one kind of band driver: `gain(offset)`
// gives the level or maximum (1/256 dB) at each byte offset the kind reads (the sets of
// a kind may share words), and every set names `dominant` as its dominant band. With a
// gain that depends on the offset alone, one message serves every kind.
inline void WriteRtaLevels(
    cBrioMessage& message, const cRtaMeterDriver& driver, const std::function<int(int)>& gain, UBYTE dominant)
{
    for (int set = 0; set < cRtaMeterDriver::kSetCount; ++set) {
        for (int band = 0; band < driver.BandCount(); ++band) {
            const UWORD levelOffset = driver.LevelOffset(set, band);
            const UWORD maximumOffset = driver.MaximumOffset(set, band);
            message.WriteUWORD(levelOffset, UWORD(0x8000 + gain(levelOffset)));
            message.WriteUWORD(maximumOffset, UWORD(0x8000 + gain(maximumOffset)));
        }
        message.WriteUWORD(driver.DominantOffset(set), dominant);
    }
}

// A whole analyser message as the console sends it, laid out for one kind.
inline cBrioMessage RtaLevelsMessage(const cRtaMeterDriver& driver, const std::function<int(int)>& gain, UBYTE dominant)
{
    cBrioMessage message(cRtaMeterDriver::kMinimumLength, Ov_MT_RTA_METERS);
    message.mLongForm = 1;
    message.Clear();
    WriteRtaLevels(message, driver, gain, dominant);
    return message;
}
