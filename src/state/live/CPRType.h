#pragma once

#include "core/BrioTypes.h"

#include <QObject>

// The kind of an item that is copied, pasted or reset: a processing block or a
// whole channel, the members of a DCA, the sends of every channel to one mix, or a
// cached scene. The namespace carries the names to QML; the rest of the program
// uses them unqualified.
namespace CopyPasteEnums {
Q_NAMESPACE

enum eCPRType : UBYTE {
    CPR_TYPE_NULL = 0,
    CPR_TYPE_PEQ = 1,
    CPR_TYPE_PEQ_LF = 2,
    CPR_TYPE_PEQ_LM = 3,
    CPR_TYPE_PEQ_HM = 4,
    CPR_TYPE_PEQ_HF = 5,
    CPR_TYPE_GEQ = 6,
    CPR_TYPE_HPF = 7,
    CPR_TYPE_COMP = 8,
    CPR_TYPE_GATE = 9,
    CPR_TYPE_PREAMP = 10,
    CPR_TYPE_IPCHANNEL = 11,
    CPR_TYPE_MIXCHANNEL = 12,
    CPR_TYPE_DCA_ASSIGN = 13,
    CPR_TYPE_MIX_SENDS = 14,
    CPR_TYPE_SCENE = 15,
    CPR_TYPE_SCENEFILTER = 16,
    NUMBER_OF_CPR_TYPES = 17,
};
Q_ENUM_NS(eCPRType)

} // namespace CopyPasteEnums

using CopyPasteEnums::eCPRType;
using enum CopyPasteEnums::eCPRType;
