#pragma once

#include "core/VoDriverBase.h"

// A driver that holds values: it re-reads them from the recipients whenever the
// state changes as a block (NV update, scene recall, library recall, copy, paste
// or reset, a channel's data replaced), and splits incoming parameter messages
// into its own parameter and everything else. The scene-recall and NV-update keys
// are held for the driver's whole life, outside its own key set.
class cCommonDriverBase : public cVoDriverBase
{
public:
    explicit cCommonDriverBase(eBrioObjectScanStyle scanStyle);
    ~cCommonDriverBase() override;

    void EntrypointMessage(cBrioMessage& message) override;
    const char* GetName() const override;

    void Refresh() { Refresh(false); }
    // Re-reads the driver's value(s); initial only for the first read in a constructor.
    virtual void Refresh(bool initial) = 0;
    // True when the message was the driver's own.
    virtual bool HandleParamMessage(const UBYTE* data);
    virtual void AddCommonInformLists();
    virtual void RemoveCommonInformLists();

    void OtherBrioMessage(UBYTE dest, const UBYTE* data);
};
