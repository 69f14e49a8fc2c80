#pragma once

#include "state/NVData.h"

#include <array>
#include <string>

// A console state together with its packed image: the unit in which scenes,
// shows, template states and the live state are held.
class cScene
{
public:
    static constexpr std::size_t kImageSize = 131072;

    cScene();
    virtual ~cScene();

    sNVData& State() { return mState; }
    const sNVData& State() const { return mState; }
    const UBYTE* Image() const { return mImage.data(); }
    bool IsValid() const { return mValid; }
    const std::string& ErrorText() const { return mErrorText; }

protected:
    sNVData mState;
    std::array<UBYTE, kImageSize> mImage;
    bool mValid = false;
    bool mDataNotHeld = false;
    bool mHasFilter = false;
    std::string mErrorText;
};
