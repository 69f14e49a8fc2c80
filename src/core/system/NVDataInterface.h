#pragma once

#include "core/BrioTypes.h"

#include <cstddef>

class cBrioMessage;
class cScene;

// The outcome of loading a show or recalling a scene into the live state.
enum class eNVLoadResult {
    Ok,
    BadCRC, // the image's checksum is wrong
    InvalidScene, // the scene did not deserialise
    IncompatibleVersion, // the state's version cannot be loaded
};

// The narrow view of the live console state that the protocol core needs. The
// console data model implements it; the hub and destination 0 reach the state
// only through it. A refused load or recall leaves the live state as it was.
class iNVDataInterface
{
public:
    virtual ~iNVDataInterface() = default;

    // Applies a whole state that arrived from the console (a sync reply).
    virtual void EntrypointMessage(cBrioMessage& message) = 0;
    // The program type byte of an FX unit; -1 when there is no such unit.
    virtual int FXProgramType(UWORD unit) const = 0;

    // Show recall: the scene's whole state replaces the live one (marker 181, then
    // upgraded without a filter). Refused when the version is incompatible.
    virtual eNVLoadResult LoadShow(const cScene& scene) = 0;
    // The same from a packed image, refused first on a bad checksum.
    virtual eNVLoadResult LoadShowImage(const UBYTE* image, std::size_t length) = 0;
    // Scene recall: merges a valid, compatible scene under the live recall filter.
    virtual eNVLoadResult RecallScene(const cScene& scene) = 0;
    // Upgrades the live state to the current version, with or without its filter.
    virtual void UpgradeVersion(bool noFilter) = 0;
};

// What the hub needs of the socket maps when the console model changes.
class iSocketMapInterface
{
public:
    virtual ~iSocketMapInterface() = default;
    virtual void SetBoxId(UBYTE boxId) = 0;
    virtual void InitDefaultMaps() = 0;
};
