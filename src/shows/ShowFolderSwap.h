#pragma once

#include <QString>

// A show folder is written whole beside its place and then put there by renames, so
// that whatever stops the program midway, the folder holds either the show it had
// or the new one. The folder being written is ".SHOWnnnn.new" in the same "SHOWS"
// folder (the show list takes only "SHOW" and four digits); on systems without an
// atomic exchange of two folders the old show waits as ".SHOWnnnn.old" for the
// moment between the two renames, and is put back by Recover when the program
// stopped there.
class cShowFolderSwap
{
public:
    // showsPath + "/." + folder name + ".new" / ".old".
    static QString StagingFolder(const QString& showsPath, const QString& folderName);
    static QString RetiredFolder(const QString& showsPath, const QString& folderName);

    // An empty staging folder, made afresh (what an earlier stop left is removed);
    // false (logged) when it cannot be made.
    static bool PrepareStaging(const QString& staging);
    // Carries into the staging folder everything of a show folder that an overwrite
    // does not write (all but the state, scene and library files beside the show file:
    // the show file and anything else kept there, sub-folders with all they hold,
    // links as links, never followed); false (logged) when anything could not be
    // carried, so that the overwrite leaves the show as it was.
    static bool CopyKeptFiles(const QString& from, const QString& staging);
    // Puts the staging folder at target: by rename when target does not exist, else
    // by exchanging the two and removing the old show afterwards. False (logged) when
    // target was left as it was.
    static bool Commit(const QString& staging, const QString& target);
    // Removes a staging folder (a link there goes as a link); false (logged) when it stays.
    static bool Discard(const QString& staging);
    // What a stop between the renames of a swap left: a retired show whose place is
    // empty goes back there; leftovers beside a show in place are removed.
    static void Recover(const QString& showsPath);
};
