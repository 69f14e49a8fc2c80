#pragma once

#include "channels/menus/MenuItem.h"

// A menu entry for a scene or cue: the scene number in value, and the cross-fade,
// sort position and cue fields the scene lists show.
class cSceneMenuItem : public cMenuItem
{
    Q_OBJECT
    Q_PROPERTY(int crossFade READ crossFade WRITE setCrossFade NOTIFY crossFadeChanged)
    Q_PROPERTY(int sortIndex READ sortIndex WRITE setSortIndex NOTIFY sortIndexChanged)
    Q_PROPERTY(int cueIndex READ cueIndex WRITE setCueIndex NOTIFY cueIndexChanged)
    Q_PROPERTY(QString cueNum READ cueNum WRITE setCueNum NOTIFY cueNumChanged)

public:
    cSceneMenuItem(const QString& buttonText, int type, int value, int crossFade, QObject* parent);
    explicit cSceneMenuItem(QObject* parent);
    ~cSceneMenuItem() override;

    int crossFade() const { return mCrossFade; }
    int sortIndex() const { return mSortIndex; }
    int cueIndex() const { return mCueIndex; }
    QString cueNum() const { return mCueNum; }
    // Each signals only on a change.
    void setCrossFade(int crossFade);
    void setSortIndex(int sortIndex);
    void setCueIndex(int cueIndex);
    void setCueNum(const QString& cueNum);

Q_SIGNALS:
    void crossFadeChanged();
    void sortIndexChanged();
    void cueIndexChanged();
    void cueNumChanged();

private:
    int mCrossFade = 0;
    int mSortIndex = 0;
    int mCueIndex = 0;
    QString mCueNum;
};
