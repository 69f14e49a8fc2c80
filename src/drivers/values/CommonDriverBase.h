#pragma once

#include "core/protocol/BrioProtocol.h"
#include "core/system/VoDriverBase.h"

#include <initializer_list>

class cRecipientBase;

// The scene-recall, show-recall and NV-update keys (index 0) that every value driver
// holds for its whole life, outside its own key set; in that order.
void AddCommonRecallKeys(cBrioObject* object);
void RemoveCommonRecallKeys(cBrioObject* object);

// For a message that is not a driver's own: true when the driver should refresh (a
// registry parameter of the list, or a show or scene recall). A destination other
// than the registry and the scene manager is logged.
bool IsRefreshMessage(UBYTE dest, UBYTE param, std::initializer_list<UBYTE> registryParams);

// A value driver's own key: (dest, param, channel) with, when a recall channel is
// given (not 255), the copy/paste/reset and library-recall keys of that channel;
// without the channel, (dest, param, 0).
void AddValueKeys(cVoDriverBase& driver, bool useChannel, UBYTE dest, UBYTE param, UBYTE channel, UBYTE recallChannel);

// True for a parameter message a driver can read: other types are passed over, a
// message shorter than seven bytes is logged ("<who> Unexpected Length:<n>").
bool IsReadableParamMessage(const cBrioMessage& message, const char* who);

// True when the destination's recipient carries the parameter as low data (its value
// in bytes 3 to 6, no channel or mix): a channel or mix filter asked for is then
// logged under the driver's name and switched off.
bool ResolveLowDataParam(cRecipientBase* recipient, const char* who, UBYTE dest, UBYTE param, UBYTE channel, UBYTE mix,
    bool& useChannel, bool& filterMix);

// Makes the message a parameter message of the given length (long form above seven
// bytes): dest, dest, param, channel, mix, then zeros.
void PrepareParamMessage(
    cBrioMessage& message, UBYTE dest, UBYTE param, UBYTE channel, UBYTE mix, ULONG length = kParamMessageLength);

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
