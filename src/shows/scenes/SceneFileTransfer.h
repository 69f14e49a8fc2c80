#pragma once

#include <QString>

class cMenuModel;
class cQtWorkingFSManager;
class cSceneManager;
class iQtMenuItemInterface;

// The scene manager's side of the scene file page: the list of scene files in the
// working SCENES folder, and the moves between those files ("working") and the
// scene slots ("local"). Working positions are rows of the storage list; local
// positions are rows of the manager's filtered scene list, standing for the slot of
// their entry. A working file's number is its own, not tied to a slot. GUI thread
// only; the file operations are synchronous.
class cSceneFileTransfer
{
public:
    // Numbers of new files stay below this.
    static constexpr int kMaxSceneFiles = 999;

    cSceneFileTransfer(cSceneManager& manager, cQtWorkingFSManager* workingFS, cMenuModel* storage);

    // The first number no scene file of the folder has, or -1 when the next would be
    // 999 or more.
    static int NextFreeSceneFileNumber(const QString& folder);

    void Rebuild(const QString& workingScenePath, bool clear);
    bool CopyWorkingToLocal(int workingIndex);
    bool CopyLocalToWorking(int localIndex);
    void OverwriteWorking(int destWorkingIndex, int sourceLocalIndex);
    void OverwriteLocal(int destLocalIndex, int sourceWorkingIndex);
    void DeleteWorking(int destWorkingIndex);

private:
    // The working SCENES folder; empty while there is no usable working folder.
    QString ScenesFolder() const;
    // The slot of a local position; -1 without an entry there.
    int SlotOfLocal(int localIndex) const;
    iQtMenuItemInterface* WorkingEntry(int workingIndex) const;

    cSceneManager& mManager;
    cQtWorkingFSManager* mWorkingFS = nullptr;
    cMenuModel* mStorage = nullptr;
};
