/*
 * Builds a compressor's reset record from a table indexed by model. ResetRecord clears the whole
 * sNVComp, lays the model's words and bytes over its modelBlock, then sets the side chain,
 * carried52 and model fields in the same way for every model.
 */
#include "state/live/CompResetRecords.h"

#include "state/records/NVPacking.h"

#include <cstring>

namespace CompResetRecords {
namespace {

constexpr UWORD kCompUnity = 0x8000;
constexpr UWORD kSideChainFrequency = 0x4197;
constexpr UBYTE kSideChainType = 11;
constexpr UWORD kWetLevel = 0x8000;

struct sWordField
{
    UBYTE offset;
    UWORD value;
};

struct sByteField
{
    UBYTE offset;
    UBYTE value;
};

// The non-zero fields of each model's 48-byte block.
struct sRecord
{
    sWordField words[5];
    sByteField bytes[3];
};

constexpr sRecord kRecords[kHighestModel + 1] = {
    {{{0, 0x4440}, {2, 0x7A8E}, {4, 0x7A00}, {6, kCompUnity}, {8, kCompUnity}}, {{23, 20}}},
    {{{0, 0x553F}, {2, 0x7A8E}, {4, 0x7A00}, {6, kCompUnity}, {8, kCompUnity}}, {{23, 20}}},
    {{{4, 0x7200}, {6, kCompUnity}}, {{23, 30}, {25, 1}, {26, 1}}},
    {{{4, 0x7280}, {6, kCompUnity}}, {{23, 20}, {28, 1}}},
    {{{4, 0x6EC0}, {6, kCompUnity}}, {{23, 24}}},
    {{{0, 0x6833}, {2, 0x72D7}, {4, 0x7900}, {12, 0x9400}, {14, 0x7A87}}, {}},
    {{{8, kCompUnity}, {10, kCompUnity}, {18, 0xB4A3}, {20, 0x7985}}, {{16, 1}, {22, 1}}},
    {{{2, 0x7A32}, {4, 0x7600}, {6, kCompUnity}}, {}},
};

} // namespace

void ResetRecord(UBYTE model, sNVComp& comp)
{
    // Keeps the table index in range; model 9, for instance, becomes 1, and comp.model ends as 1
    // too.
    if (model > kHighestModel)
        model = kFallbackModel;
    // The model was passed by value, so a caller may hand in comp.model of the record cleared
    // here.
    std::memset(&comp, 0, sizeof comp);
    const sRecord& record = kRecords[model];
    for (const sWordField& w : record.words) {
        if (w.value)
            NVPacking::PutUWORD(comp.modelBlock + w.offset, w.value);
    }
    for (const sByteField& b : record.bytes) {
        // Unused slots are zero in offset and value. Writing them would clear byte 0 of the block,
        // part of the word just stored there for models 0, 1 and 5.
        if (b.value)
            comp.modelBlock[b.offset] = b.value;
    }
    comp.sideChain.frequency = kSideChainFrequency;
    comp.sideChain.type = kSideChainType;
    comp.carried52 = kWetLevel;
    comp.model = model;
}

} // namespace CompResetRecords
