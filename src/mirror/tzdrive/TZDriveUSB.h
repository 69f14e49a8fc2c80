#pragma once

#include "mirror/BrioRecipient.h"

// Destination 25: the transport commands of the USB drive, which only inform, and the
// drive's one stored setting (the sample-rate flag, bit 0 of the drive-settings flags).
class cTZDriveUSB : public cBrioRecipient
{
public:
    enum eParam : UBYTE {
        PARAM_TZD_USB_STEREO_PLAY = 14,
        PARAM_TZD_USB_STEREO_RECORD = 15,
        PARAM_TZD_USB_MULTI_PLAY = 16,
        PARAM_TZD_USB_MULTI_RECORD = 17,
        PARAM_TZD_USB_SETTING = 18,
    };
    static constexpr std::size_t kParams = 21;
    static constexpr std::size_t kIndices = 256;

    explicit cTZDriveUSB(cNVData* nvData);
    ~cTZDriveUSB() override;

    void EntrypointMessage(cBrioMessage& message, cBrioObject* sender) override;
    void InitDefaults() override;
    bool SetNVValueForParam(ULONG value, UWORD channel, UBYTE mix, UBYTE param, const void* data) override;
    ULONG GetNVValueForParam(UWORD channel, UBYTE mix, UBYTE param, const void** data) const override;
    bool IsLowDataParam(UBYTE param) const override;
};
