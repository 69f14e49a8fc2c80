// The library record: any bytes, shorter or longer than a record, through the
// library reader (the constructor, Deserialise, SetImage, with and without the CRC
// check). What it accepts is packed and read again; what it refuses must leave the
// record as it was.
// Input: [mode][record bytes]; mode bit 0 the CRC check, bits 1-2 the reader. Only the
// first 512 record bytes are ever read (fuzz/run.sh caps inputs there).
#include "FuzzSupport.h"

#include "state/library/Library.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

using tImage = std::array<UBYTE, cLibrary::kImageSize>;

cLibrary MakeBaseline()
{
    sLibrary library {};
    library.version[0] = 1;
    library.version[1] = 6;
    library.kind = 4;
    library.type = LIB_INPUTCHANNEL;
    std::memcpy(library.name, "Baseline", 8);
    return cLibrary(library);
}

tImage Packed(cLibrary& library)
{
    library.UpdateImage();
    tImage image;
    FUZZ_CHECK(library.CopyImage(image.data(), image.size()));
    return image;
}

void CheckRoundTrip(cLibrary& library)
{
    const tImage first = Packed(library);
    cLibrary again(first.data(), first.size(), true);
    FUZZ_CHECK(again.IsValid());
    const tImage second = Packed(again);
    FUZZ_CHECK(std::memcmp(first.data(), second.data(), first.size()) == 0);
}

const cLibrary* gBaseline = nullptr;
const tImage* gBaselinePacked = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SilenceLog();
    auto* baseline = new cLibrary(MakeBaseline());
    gBaselinePacked = new tImage(Packed(*baseline));
    gBaseline = baseline;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const bool checkCRC = data[0] & 1;
    const int reader = (data[0] >> 1) & 3;
    const UBYTE* record = data + 1;
    const std::size_t length = size - 1;

    if (reader == 0) {
        cLibrary library(record, length, checkCRC);
        if (library.IsValid())
            CheckRoundTrip(library);
        return 0;
    }
    if (reader == 3) {
        // The static reader: `out` changes only when every check passed.
        sLibrary out = gBaseline->Library();
        const sLibrary copy = out;
        std::string failure;
        if (!cLibrary::DeserialiseRecord(record, length, out, checkCRC, failure)) {
            FUZZ_CHECK(!failure.empty());
            FUZZ_CHECK(std::memcmp(&out, &copy, sizeof out) == 0);
        }
        return 0;
    }

    cLibrary library = *gBaseline;
    const bool accepted
        = reader == 1 ? library.Deserialise(record, length, checkCRC) : library.SetImage(record, length, checkCRC);
    FUZZ_CHECK(accepted == library.IsValid());
    if (accepted) {
        CheckRoundTrip(library);
        return 0;
    }
    FUZZ_CHECK(!library.ErrorText().empty());
    const tImage after = Packed(library);
    FUZZ_CHECK(std::memcmp(gBaselinePacked->data(), after.data(), after.size()) == 0);
    return 0;
}
