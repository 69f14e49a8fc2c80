/*
 * Adds scene fields to the plain menu entry, with setters that emit on a real change, as the base
 * class does. Both constructors pass the scene kind down, since it cannot be set later.
 */
#include "channels/menus/SceneMenuItem.h"

cSceneMenuItem::cSceneMenuItem(const QString& buttonText, int type, int value, int crossFade, QObject* parent)
    : cMenuItem(buttonText, QString(), QString(), type, value, true, MENU_ITEM_KIND_SCENE, parent)
    , mCrossFade(crossFade)
{}

cSceneMenuItem::cSceneMenuItem(QObject* parent)
    : cMenuItem(QString(), QString(), QString(), 0, 0, true, MENU_ITEM_KIND_SCENE, parent)
{}

cSceneMenuItem::~cSceneMenuItem() = default;

void cSceneMenuItem::setCrossFade(int crossFade)
{
    // QML can write this property, so a binding that writes back the value it has just read ends
    // here instead of signalling again.
    if (mCrossFade == crossFade)
        return;
    mCrossFade = crossFade;
    Q_EMIT crossFadeChanged();
}

void cSceneMenuItem::setSortIndex(int sortIndex)
{
    if (mSortIndex == sortIndex)
        return;
    mSortIndex = sortIndex;
    Q_EMIT sortIndexChanged();
}

void cSceneMenuItem::setCueIndex(int cueIndex)
{
    if (mCueIndex == cueIndex)
        return;
    mCueIndex = cueIndex;
    Q_EMIT cueIndexChanged();
}

void cSceneMenuItem::setCueNum(const QString& cueNum)
{
    if (mCueNum == cueNum)
        return;
    mCueNum = cueNum;
    Q_EMIT cueNumChanged();
}
