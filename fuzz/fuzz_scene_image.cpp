// The scene image: any bytes, of any length, through the scene's readers (the
// constructor, SetImage with and without the CRC check). What a reader accepts is
// packed and read again; what it refuses must leave the scene's state as it was.
// Input: [mode][image bytes]; mode bits 0-1 choose the reader. Only the first 131,072
// image bytes are ever read (fuzz/run.sh caps inputs there).
#include "FuzzSupport.h"

#include "state/scenes/Scene.h"
#include "state/scenes/SceneResource.h"

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

namespace {

using tImage = std::array<UBYTE, cScene::kImageSize>;

const cScene* gTemplate = nullptr;
const tImage* gTemplatePacked = nullptr; // the template's state packed, once

tImage Packed(cScene& scene)
{
    scene.UpdateImage();
    tImage image;
    FUZZ_CHECK(scene.CopyImage(image.data(), image.size()));
    return image;
}

// Whether the scene's state still packs to the template's bytes. A state equal to the
// template's byte for byte packs the same (a state record has no hidden bytes), so the
// pack, most of an input's time, is needed only when they differ.
bool PacksAsTemplate(cScene& scene)
{
    if (std::memcmp(&scene.State(), &gTemplate->State(), sizeof(sNVData)) == 0)
        return true;
    const tImage after = Packed(scene);
    return std::memcmp(gTemplatePacked->data(), after.data(), after.size()) == 0;
}

// An accepted scene packs to an image that reads back, CRC and all, and packs to the same bytes.
void CheckRoundTrip(cScene& scene)
{
    const tImage first = Packed(scene);
    cScene again(first.data(), first.size());
    FUZZ_CHECK(again.IsValid());
    const tImage second = Packed(again);
    FUZZ_CHECK(std::memcmp(first.data(), second.data(), first.size()) == 0);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SilenceLog();
    auto* scene = new cScene;
    FUZZ_CHECK(LoadSceneFromResource(scene, QStringLiteral("TZL.DAT")));
    gTemplate = scene;
    cScene copy(*scene);
    gTemplatePacked = new tImage(Packed(copy));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const UBYTE mode = data[0] & 3;
    const UBYTE* image = data + 1;
    const std::size_t length = size - 1;

    if (mode == 0) {
        auto scene = std::make_unique<cScene>(image, length);
        if (scene->IsValid())
            CheckRoundTrip(*scene);
        return 0;
    }

    auto scene = std::make_unique<cScene>(*gTemplate);
    if (mode == 3)
        scene->DeserialiseSceneAndCatchExceptions(image, length, false);
    else
        scene->SetImage(image, length, mode == 1);
    if (scene->IsValid()) {
        CheckRoundTrip(*scene);
        return 0;
    }
    FUZZ_CHECK(!scene->ErrorText().empty());
    // Every refusal, a version refusal included, leaves the state alone.
    FUZZ_CHECK(PacksAsTemplate(*scene));
    return 0;
}
