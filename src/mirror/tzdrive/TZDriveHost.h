#pragma once

#include "mirror/BrioRecipient.h"
#include "mirror/tzdrive/TZDriveRecords.h"

#include <array>
#include <string>

class cTZDriveStereoRecipient;
class cTZDriveMultitrackRecipient;

// Destination 26: the USB drive's state and information, the names of the channels
// routed to and from the drive for the USB meters, and additions to the three file
// lists that the stereo and multitrack recipients hold.
class cTZDriveHost : public cBrioRecipient
{
public:
    enum eParam : UBYTE {
        PARAM_TZD_HOST_12 = 12,
        PARAM_TZD_HOST_DRIVE_STATE = 13,
        PARAM_TZD_HOST_DRIVE_INFO = 14,
        PARAM_TZD_HOST_STEREO_PLAY_LIST = 16,
        PARAM_TZD_HOST_STEREO_REC_LIST = 17,
        PARAM_TZD_HOST_STEREO_PLAY_TRANSPORT = 18,
        PARAM_TZD_HOST_STEREO_REC_TRANSPORT = 19,
        PARAM_TZD_HOST_20 = 20,
        PARAM_TZD_HOST_21 = 21,
        PARAM_TZD_HOST_MULTI_PLAY_LIST = 22,
        PARAM_TZD_HOST_MULTI_PLAY_TRANSPORT = 23,
        PARAM_TZD_HOST_MULTI_REC_TRANSPORT = 24,
        PARAM_TZD_HOST_26 = 26,
        PARAM_TZD_HOST_STATISTICS = 27,
        PARAM_TZD_HOST_OUTPUT_ROUTING_NAMES = 28,
        PARAM_TZD_HOST_INPUT_ROUTING_NAMES = 29,
        PARAM_TZD_HOST_DRIVE_STATUS = 39,
    };
    static constexpr std::size_t kParams = 40;
    static constexpr std::size_t kIndices = 256;
    static constexpr std::size_t kRoutingNames = 48;
    static constexpr std::size_t kRoutingNameField = 13;
    static constexpr std::size_t kRoutingNameChars = 12;

    explicit cTZDriveHost(cNVData* nvData);
    ~cTZDriveHost() override;

    void EntrypointMessage(cBrioMessage& message, cBrioObject* sender) override;
    void InitDefaults() override;
    ULONG GetNVValueForParam(UWORD channel, UBYTE mix, UBYTE param, const void** data) const override;

    // Readers hold the dispatch lock.
    const sTZDriveState& DriveState() const { return mDriveState; }
    const sTZDriveInfo& DriveInfo() const { return mDriveInfo; }
    bool DrivePresent() const { return mDrivePresent; }
    const std::string& InputRoutingName(std::size_t k) const;
    const std::string& OutputRoutingName(std::size_t k) const;

    // A change to not present empties the three file lists.
    void SetDrivePresent(bool present);

private:
    using tRoutingNames = std::array<std::string, kRoutingNames>;

    void StoreState(UBYTE byte0, UBYTE byte1);
    void CheckPresence();
    void StoreRoutingNames(const cBrioMessage& message, tRoutingNames& names);
    // Zero-terminated names from byte 7, count at bytes 3 and 4, from the list's first
    // free item on.
    template <class tCache>
    void AppendNames(const cBrioMessage& message, tCache& cache, std::size_t limit, bool logLongNames);
    cTZDriveStereoRecipient* Stereo() const;
    cTZDriveMultitrackRecipient* Multitrack() const;

    sTZDriveState mDriveState;
    sTZDriveInfo mDriveInfo;
    bool mDrivePresent = false;
    tRoutingNames mInputRoutingNames;
    tRoutingNames mOutputRoutingNames;
};
