#pragma once

#include "channels/menus/MenuModel.h"
#include "core/BrioTypes.h"
#include "drivers/values/ParamDriver.h"
#include "shows/LibraryFxModel.h"
#include "shows/QtWorkingFSManager.h"
#include "shows/TZLibraryQmlHelper.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <map>
#include <vector>

class cDriverCleaner;
class cLibrary;
class cLibraryManagerRecipient;
class cMenuItem;
class cQtLibraryManagerDriver;

// The user's view of the console's library store: one menu per library type of the
// user slots and of the factory processing slots, the list of all user libraries (the
// local list), the FX preset trees, and the library files of the working LIBRARY folder
// (the working list). It copies libraries between the two lists, reads and writes the
// library files of a show folder for the show manager, forwards recalls to its driver
// and passes the driver's results on.
//
// Library files are "LIB%1.DAT", three digits, 512 bytes each; anything that is not
// exactly one record long is not a valid library. The 512 user items are made once and
// changed in place. GUI thread; the store is read and written under the dispatch lock,
// and files are touched only after it is released.
class cLibraryManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(cMenuModel* userLibModel READ userLibModel NOTIFY userLibModelChanged)
    Q_PROPERTY(cMenuModel* storageUserLibModel READ storageUserLibModel CONSTANT)
    Q_PROPERTY(cLibraryFxModel* factoryLibraryFxModel READ factoryLibraryFxModel CONSTANT)
    Q_PROPERTY(cLibraryFxModel* userLibraryFxModel READ userLibraryFxModel CONSTANT)
    Q_PROPERTY(cTZLibraryQmlHelper* qmlHelper READ qmlHelper NOTIFY qmlHelperChanged)
    Q_PROPERTY(cParamDriver* optionHpfDriver READ optionHpfDriver NOTIFY optionHpfDriverChanged)
    Q_PROPERTY(cParamDriver* optionPreampDriver READ optionPreampDriver NOTIFY optionPreampDriverChanged)
    Q_PROPERTY(cParamDriver* optionNameDriver READ optionNameDriver NOTIFY optionNameDriverChanged)
    Q_PROPERTY(cParamDriver* optionColourDriver READ optionColourDriver NOTIFY optionColourDriverChanged)
    Q_PROPERTY(int lastImportFailureCount READ lastImportFailureCount NOTIFY lastImportFailureCountChanged)

public:
    static constexpr int kUserSlots = 512;
    static constexpr int kFactoryProcSlots = 74;
    // New working files take numbers below this.
    static constexpr int kWorkingFileLimit = 300;
    static constexpr qsizetype kLibraryFileSize = 512;

    // What reading one library file gave.
    struct sLibraryFileInfo
    {
        QString name;
        UBYTE type = 0;
        UBYTE valid = 0;
        UBYTE version[2] = {0, 0};
    };

    cLibraryManager(cQtWorkingFSManager* workingFS, QObject* parent);
    ~cLibraryManager() override;

    cMenuModel* userLibModel() const { return mUserLibModel; }
    cMenuModel* storageUserLibModel() const { return mStorageUserLibModel; }
    cLibraryFxModel* factoryLibraryFxModel() const { return mFactoryLibraryFxModel; }
    cLibraryFxModel* userLibraryFxModel() const { return mUserLibraryFxModel; }
    cTZLibraryQmlHelper* qmlHelper() const { return mQmlHelper; }
    // Stores the helper the hub made and tells QML.
    void SetQmlHelper(cTZLibraryQmlHelper* helper);
    cParamDriver* optionHpfDriver() const { return mOptionHpfDriver; }
    cParamDriver* optionPreampDriver() const { return mOptionPreampDriver; }
    cParamDriver* optionNameDriver() const { return mOptionNameDriver; }
    cParamDriver* optionColourDriver() const { return mOptionColourDriver; }
    int lastImportFailureCount() const { return mLastImportFailureCount; }
    cQtLibraryManagerDriver* LibraryDriver() const { return mLibraryDriver; }

    // The type menu of the user slots (user) or of the factory slots; null for the
    // types without one (0, 8 and anything above 10).
    cMenuModel* ModelForLibraryType(int type, bool user) const;

    Q_INVOKABLE QString substringForFileType(UBYTE LibType) const;
    Q_INVOKABLE void recallLibrary(int presetIndex, int libType, int channelIndex, bool UserLib);
    Q_INVOKABLE void recallLibrary(int presetIndex, int libType, int channelIndex);
    Q_INVOKABLE bool copyWorkingToLocal(int WorkingIndex);
    Q_INVOKABLE bool copyLocalToWorking(int LocalIndex);
    Q_INVOKABLE void overwriteLocal(int DestLocalIndex, int SourceWorkingIndex);
    Q_INVOKABLE void overwriteWorking(int DestWorkingIndex, int SourceLocalIndex);
    Q_INVOKABLE void deleteWorking(int DestWorkingIndex);

    // The show manager's operations. path ends with a separator.
    // False when a file could not be written or removed.
    bool SaveAllLibrariesToPath(const QString& path);
    void LoadAllLibrariesFromPath(const QString& path, bool bLoad);
    void RestoreLibrariesFromPath(const QString& path, bool bLoad);
    void ClearAllLibraries();

    // Library files.
    static QString LibraryFileName(int number);
    // The folder's plain files named like "LIB???.DAT", by name.
    static QStringList LibraryFilesAtPath(const QString& path);
    // The file's number: its digits, 0 without any.
    static int LibraryFileNumber(const QString& fileName);
    // A file's bytes into a library (CRC checked, the record kept as image); a content
    // that is not exactly one record leaves the library not valid and unchanged.
    static bool LibraryFromFileBytes(cLibrary& library, const QByteArray& bytes);
    // Reads at most one byte more than a record: false (logged) when the file cannot
    // be read; otherwise true, the library's valid flag telling whether it is usable.
    static bool InitLibraryFromPath(cLibrary* library, const QString& path);
    // The library's 512-byte image; false (logged) when the write failed.
    static bool SaveLibraryToPath(const cLibrary& library, const QString& path);
    static sLibraryFileInfo GetLibraryFileInfo(const QString& path);
    static void DeleteAllLibrariesAtPath(const QString& path);
    static void GetLibDirsAndNames(
        const QString& path, QList<cQtWorkingFSManager::sWorkingFSEntry>& entries, bool sort);
    // The number for a new working file: the first gap in the folder's numbers, or one
    // past the highest; -1 when that is 300 or more.
    static int FirstFreeLibraryNumberAtPath(const QString& path);

Q_SIGNALS:
    void userLibModelChanged();
    void qmlHelperChanged();
    void optionHpfDriverChanged();
    void optionPreampDriverChanged();
    void optionNameDriverChanged();
    void optionColourDriverChanged();
    void lastImportFailureCountChanged();
    void libraryRecallStatusSignal(bool Success);
    void libraryStoreDoneSignal(UWORD index, bool success, QString name);
    void libraryClearSignal(UWORD index, bool success);

public Q_SLOTS:
    void RebuildUserLibModelsSlot();
    void RebuildStorageLibModelAtPath(const QString& WorkingLibPath, bool bClear);
    void RebuildStorageLibModelAtPath(const QString& WorkingLibPath);
    void RebuildFactoryLibModelsSlot();
    void LibraryStoreDoneSlot(UWORD Index, bool Success, QString Name);
    void LibraryClearSlot(UWORD Index, bool Success);
    void LibraryCachePullReplySlot();

private:
    QString WorkingLibraryPath() const;
    // False (logged) for an empty or unwritable working LIBRARY folder.
    static bool HasWorkingLibraryFolder(const char* operation, const QString& folder);
    static QString ArchivePath();
    // Under the lock: a copy of a valid user slot; false (logged under the operation's
    // name) otherwise.
    bool CopyValidUserSlot(const char* operation, int slot, cLibrary& copy) const;
    // The first free user slot takes the record; false when none is free or the record
    // is not valid (the slot stays free).
    bool StoreInFirstFreeUserLibrary(const QByteArray& bytes, int& index);
    int UserLibraryIndexForLocalIndex(int localIndex) const;
    // The file of a working item, read whole into a library checked on the way.
    bool ReadWorkingFile(int workingIndex, cLibrary& library) const;
    // The record into the archive folder as the file of slot `slot`.
    static void ArchiveLibrary(const cLibrary& library, int slot);
    // Writes a record into a user slot; the slot's valid flag.
    bool PutUserSlot(int slot, const cLibrary& library);
    void SetLastImportFailureCount(int count);

    cQtWorkingFSManager* mWorkingFS = nullptr;
    std::map<int, cMenuModel*> mFactoryTypeModels;
    std::map<int, cMenuModel*> mUserTypeModels;
    cMenuModel* mUserLibModel = nullptr;
    cMenuModel* mStorageUserLibModel = nullptr;
    cLibraryFxModel* mFactoryLibraryFxModel = nullptr;
    cLibraryFxModel* mUserLibraryFxModel = nullptr;
    cQtLibraryManagerDriver* mLibraryDriver = nullptr;
    cTZLibraryQmlHelper* mQmlHelper = nullptr;
    cDriverCleaner* mCleaner = nullptr;
    cParamDriver* mOptionHpfDriver = nullptr;
    cParamDriver* mOptionPreampDriver = nullptr;
    cParamDriver* mOptionNameDriver = nullptr;
    cParamDriver* mOptionColourDriver = nullptr;
    std::vector<cMenuItem*> mUserItems;
    cLibraryManagerRecipient* mRecipient = nullptr;
    int mLastImportFailureCount = 0;
};
