#pragma once

#include "mirror/responders/DestinationResponder.h"

class cCopyPasteResetRecipient;

// The offline responder of DEST_COPYPASTERESET: takes every copy into the buffer,
// and without a console carries out paste and reset on the live state and answers
// as the console would. Its prepared message is the data message, which the live
// state applies through destination 0.
class cCopyPasteResetResponder : public cDestinationResponder
{
public:
    cCopyPasteResetResponder();
    ~cCopyPasteResetResponder() override;

    const char* GetName() const override { return "cCopyPasteResetResponder"; }
    void EntrypointMessage(cBrioMessage& message) override;

private:
    void PasteOrReset(UBYTE param, UBYTE kind, UWORD index);
    // The scene part of a paste or reset of a cached scene; false when the slot is missing.
    bool PasteOrResetScene(UBYTE param, UWORD index);
    void Answer(UBYTE param, UBYTE kind, bool ok, UWORD index);

    cCopyPasteResetRecipient* mCopyPaste;
    cBrioMessage mAnswer;
};
