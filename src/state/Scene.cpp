#include "state/Scene.h"

#include <cstring>

cScene::cScene()
{
    std::memset(static_cast<void*>(&mState), 0, sizeof mState); // a plain record: all zero
    mImage.fill(0);
}

cScene::~cScene() = default;
