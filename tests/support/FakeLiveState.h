#pragma once

#include "core/system/NVDataInterface.h"

#include <QString>

// A stand-in for the live state: answers with the results it is given and writes a
// letter into the trail for every call (s sync reply, l show, i show image, r scene
// recall, u upgrade), so tests can check what the hub asked for and in which order.
class cFakeLiveState : public iNVDataInterface
{
public:
    explicit cFakeLiveState(QString* trail = nullptr)
        : mTrail(trail)
    {}

    void EntrypointMessage(cBrioMessage&) override { Mark(u's'); }
    int FXProgramType(UWORD unit) const override { return unit < 4 ? int(unit) * 10 + 7 : -1; }
    eNVLoadResult LoadShow(const cScene&) override
    {
        Mark(u'l');
        return showResult;
    }
    eNVLoadResult LoadShowImage(const UBYTE*, std::size_t) override
    {
        Mark(u'i');
        return showResult;
    }
    eNVLoadResult RecallScene(const cScene&) override
    {
        Mark(u'r');
        return sceneResult;
    }
    void UpgradeVersion(bool) override { Mark(u'u'); }

    eNVLoadResult showResult = eNVLoadResult::Ok;
    eNVLoadResult sceneResult = eNVLoadResult::Ok;

private:
    void Mark(char16_t letter)
    {
        if (mTrail)
            *mTrail += QChar(letter);
    }
    QString* mTrail;
};
