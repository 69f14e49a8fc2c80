#pragma once

#include "core/BrioTypes.h"

#include <QList>
#include <QString>

class cMenuModel;
class cSceneManager;
class cSceneMenuItem;
struct sNVCue;

// The scene manager's cue side: one entry per console cue (300), the cues in use
// whose scene is stored in cue-number order, the cue commands to the console and
// the console's cue reports. The entries belong to the cue model; the filtered list
// shows the same objects. GUI thread only; cue and scene data come through the
// manager's locked cache access.
class cSceneCueList
{
public:
    static constexpr int kCueCount = 300;
    static constexpr UWORD kNoIndex = 0xFFFF; // sent for a position outside a list
    static constexpr int kRemovedCue = 0xFFFF; // type of a removed cue until its next refresh

    cSceneCueList(cSceneManager& manager, cMenuModel* cues, cMenuModel* filtered);

    // A cue number of n hundredths as the console's cue number word:
    // whole part × 65,536 + tens digit × 256 + units digit; 150 is 1.50.
    static ULONG EncodeCueNumber(UWORD hundredths);
    // The word a cue sorts by (bytes 0 to 3 of the cue record, little-endian).
    static ULONG CueNumberWord(const sNVCue& cue);
    // "1.50": the whole part, ".", the tens digit, the units digit.
    static QString CueNumberText(const sNVCue& cue);
    // A cue number word back in hundredths.
    static int HundredthsOfWord(ULONG word);

    cSceneMenuItem* CueEntry(int cueIndex) const;
    cSceneMenuItem* FilteredEntry(int position) const;
    // The first position whose entry is cue cueIndex; -1 when none.
    int PositionOfCue(int cueIndex) const;
    // The filtered entries that show the scene.
    QList<cSceneMenuItem*> FilteredEntriesOfScene(int sceneIndex) const;
    // The cue number in hundredths of the entry at a position; -1 outside the list.
    int NumberAt(int position) const;

    void RefreshEntry(int cueIndex);
    void RefreshAll();
    void Rebuild();
    void Sort();
    // A scene was cleared: every cue entry that points at it becomes empty.
    void SceneCleared(int sceneIndex);

    // The console's reports. Added and NumberChanged return false (logged) for a cue
    // index without a cue; nothing changes then.
    bool Added(UWORD cueIndex);
    void Removed(UWORD cueIndex);
    bool NumberChanged(int cueIndex);

    // The user's commands, by position in the filtered list.
    void Add(UWORD position);
    void Insert(UWORD scenePosition, UWORD cuePosition);
    void Remove(UWORD position);
    void MoveUp(UWORD position);
    void MoveDown(UWORD position);
    void RemoveAll();
    void Renumber(int startPosition, int endPosition, UWORD number, UWORD increment);

private:
    // Fills a cue entry from its cue and a stored scene.
    static void FillStored(
        cSceneMenuItem* entry, int cueIndex, const sNVCue& cue, const QString& name, UWORD crossFade, bool hasFilter);
    static void SetEmpty(cSceneMenuItem* entry);
    static bool SortsBefore(const cSceneMenuItem* a, const cSceneMenuItem* b);

    cSceneManager& mManager;
    cMenuModel* mCues = nullptr;
    cMenuModel* mFiltered = nullptr;
};
