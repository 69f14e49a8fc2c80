#pragma once

#include "core/system/NVDataInterface.h"
#include "state/live/CPRType.h"
#include "state/library/LibraryRecord.h"
#include "state/scenes/Scene.h"

#include <cstddef>

class cSocketMapperObject;

// The console state that the application mirrors: the one live state that the
// system owns for the whole run and every recipient reads and writes. Every input
// from outside is checked whole, unpacked into a scratch copy and committed only
// when it is accepted: a refused input leaves the live state as it was.
class cNVData : public cScene, public iNVDataInterface
{
public:
    cNVData();
    explicit cNVData(const cScene& scene);
    ~cNVData() override;

    // Type 4: a whole image; type 8 parameters 2/3: scene data from byte 7, parameter 5:
    // a copy/paste/reset payload from byte 7. Anything else is ignored.
    void EntrypointMessage(cBrioMessage& message) override;
    int FXProgramType(UWORD unit) const override;
    eNVLoadResult LoadShow(const cScene& scene) override;
    eNVLoadResult LoadShowImage(const UBYTE* image, std::size_t length) override;
    // Merges the scene under the live recall filter, then sets the marker to 181.
    eNVLoadResult RecallScene(const cScene& scene) override;
    // The same under the caller's filter (instead of the live one); the marker stays.
    eNVLoadResult RecallScene(const cScene& scene, const sSceneFilter& filter);
    void UpgradeVersion(bool noFilter) override;

    virtual void SceneDeserialisationError(const char* text);
    virtual void LibraryDeserialisationError(const char* text);
    virtual void CopyPasteResetDeserialisationError(const char* text);

    // A whole image (at least kImageSize bytes) without the CRC check; the channel table
    // is rebuilt and the AMM list cleaned. False when refused.
    bool DeserialiseScene(const UBYTE* data, std::size_t length);
    // Every AMM list entry that names no channel or the right half of a pair becomes 255.
    void ClearInvalidAmmChannels();
    // A library record (from its first byte, at least kLibraryBodySize bytes) applied to
    // a channel (0 to 121; FX: record 0 to 15) by type. False when refused.
    bool DeserialiseLibrary(const UBYTE* record, std::size_t length, UBYTE channel, eLibraryType type);
    // A copy/paste/reset payload of a kind applied to its index. False when refused.
    bool DeserialisePasteReset(const UBYTE* data, std::size_t length, UBYTE type, UWORD index);

    // Brings a state to 1.6.1.1; set bits of the filter (when given) keep their parts.
    static void UpgradeNVData(sNVData& state, const sSceneFilter* filter);
    // The same for a state whose version on entry is given separately (a recalled scene's).
    static void UpgradeNVData(sNVData& state, const UBYTE (&version)[4], const sSceneFilter* filter);

    // The reset state of a console model (box id 1 and 7 small, 2 medium, other large)
    // in mode 1 or another mode. The channels come from the template state; inputs are
    // patched to the local sockets that the socket map reports (the model's default map
    // when no mapper is given).
    void SetDefaults(UBYTE mode, UBYTE boxId, const sNVData& templateState, const cSocketMapperObject* mapper);
    // Channel n becomes the template's channel n with its input source unassigned.
    bool ResetChannel(UBYTE channel, const sNVData& templateState);
    // Bus types: 3 group, 4 aux, 5 main, 6 matrix, 7 FX send. A send gets level, pan and
    // assignment; its pre-fader bit only when writePreFader is set.
    void SetDefaultMix(UBYTE mode, UBYTE mix, UBYTE busType);
    void SetDefaultMixSend(UBYTE mode, UBYTE channel, UBYTE mix, UBYTE busType, bool writePreFader);
    // The same on any state.
    static void SetDefaultMix(sNVData& state, UBYTE mode, UBYTE mix, UBYTE busType);
    static void SetDefaultMixSend(
        sNVData& state, UBYTE mode, UBYTE channel, UBYTE mix, UBYTE busType, bool writePreFader);

private:
    // A whole image into a scratch scene, committed with a rebuilt channel table when it
    // passes; refusals go to SceneDeserialisationError.
    bool TakeImage(const UBYTE* data, std::size_t length);
};
