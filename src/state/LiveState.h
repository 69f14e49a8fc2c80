#pragma once

#include "core/NVDataInterface.h"
#include "state/Scene.h"

// The console state that the application mirrors: the one live state that the
// system owns for the whole run and every recipient reads and writes.
class cNVData : public cScene, public iNVDataInterface
{
public:
    cNVData();
    ~cNVData() override;

    void EntrypointMessage(cBrioMessage& message) override;
    int FXProgramType(UWORD unit) const override;
    eNVLoadResult LoadShow(const cScene& scene) override;
    eNVLoadResult LoadShowImage(const UBYTE* image, std::size_t length) override;
    eNVLoadResult RecallScene(const cScene& scene) override;
    void UpgradeVersion(bool noFilter) override;
};
