#pragma once

#include "mirror/BrioRecipient.h"

// Destination 5: stores nothing; informs every message it receives, of any type,
// for the editor-sync code that listens to it.
class cShowManagerRecipient : public cBrioRecipient
{
public:
    static constexpr std::size_t kParams = 34;
    static constexpr std::size_t kIndices = 256;

    explicit cShowManagerRecipient(cNVData* nvData);
    ~cShowManagerRecipient() override;

    const char* GetName() const override;
    // Editor sync keeps the ready note and the replies of the sync requests in step;
    // a normal session leaves the row as it is.
    void GetSyncParamMask(UBYTE* mask, std::size_t length, bool editorSync) override;
};
