#pragma once

#include "channels/strips/Channel.h"
#include "models/QQmlObjectListModel.h"
#include "shell/EditorSettings.h"
#include "shell/ProcessingType.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

// The navigation state of the main page: the page shown, where the processing page's
// bar sits, and the processing tabs the selected channel offers with the one selected.
// The selected tab is remembered per kind of channel, so moving between two inputs
// keeps it and moving to a mix and back restores each kind's own tab.
class cMenuManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QQmlObjectListModel<cProcessingType>* processingTypeList READ processingTypeList NOTIFY
            processingTypeListChanged)
    Q_PROPERTY(int selectedProcessingIndex READ selectedProcessingIndex WRITE setSelectedProcessingIndex NOTIFY
            selectedProcessingIndexChanged)
    Q_PROPERTY(cEditorSettings* editorSettings READ editorSettings CONSTANT)
    Q_PROPERTY(ePageType selectedPage READ selectedPage WRITE setSelectedPage NOTIFY selectedPageChanged)
    Q_PROPERTY(QString barPosition READ barPosition WRITE setBarPosition NOTIFY barPositionChanged)

public:
    enum ePageType : int {
        Processing = 0,
        Routing = 1,
        Meters = 2,
        Scenes = 3,
        Setup = 4,
        Utility = 5,
        IOPatch = 6,
        DevPage = 7,
    };
    Q_ENUM(ePageType)

    enum eUtilityPageType : int {
        Utility_Shows = 0,
        Utility_Scenes = 1,
        Utility_Libraries = 2,
        Utility_AMM = 3,
        Utility_Diagnostics = 4,
        Utility_TZDrive = 5,
    };
    Q_ENUM(eUtilityPageType)

    using tProcessingTypeList = QQmlObjectListModel<cProcessingType>;
    using tTypeIds = QList<cProcessingType::eProcessingTypeId>;

    explicit cMenuManager(QObject* parent);
    ~cMenuManager() override;

    tProcessingTypeList* processingTypeList() const { return mProcessingTypeList; }
    int selectedProcessingIndex() const { return mSelectedProcessingIndex; }
    void setSelectedProcessingIndex(int index);
    cEditorSettings* editorSettings() const { return mEditorSettings; }
    ePageType selectedPage() const { return mSelectedPage; }
    void setSelectedPage(ePageType page);
    QString barPosition() const { return mBarPosition; }
    void setBarPosition(const QString& position);

    // The first row showing that type; -1 when none does.
    Q_INVOKABLE int getProcessingTypeIndex(cProcessingType::eProcessingTypeId TypeId) const;

    // The tab object of a type id (0 to 6); null for any other id.
    cProcessingType* ProcessingType(int typeId) const;
    // The kind of channel, by UI type, under which a selected tab is remembered.
    static int ChannelGroup(int uiChannelType);
    // The tab remembered for a channel group; -1 when none is.
    int RememberedProcessingType(int group) const { return mRememberedTypes.value(group, -1); }

    // The selected channel or the offline flag changed: the tabs follow the channel.
    void UpdateProcessingTypes(cChannel* channel, bool offline);
    // After a connection ends: back to the processing page, nothing remembered; the
    // next update rebuilds the tabs.
    void ResetPageState();

public Q_SLOTS:
    // The channel tab's text by the channel's kind.
    void SetProcessingTypeChannelName(cChannel* Channel);

Q_SIGNALS:
    void processingTypeListChanged();
    void selectedProcessingIndexChanged();
    void selectedPageChanged();
    void barPositionChanged();
    // The processing page re-applies the selected tab even when the index is unchanged.
    void forceRefreshSelectedProcessingIndexSignal();

private:
    // Edits the list in place into the wanted ids, one row at a time.
    void SyncProcessingTypeList(const tTypeIds& wanted);
    // Selects the first row of that type; false when no row shows it.
    bool SelectProcessingType(cProcessingType::eProcessingTypeId typeId);
    void RememberSelectedType(int group);

    tProcessingTypeList* mProcessingTypeList;
    QList<cProcessingType*> mProcessingTypes; // by type id, children
    int mSelectedProcessingIndex = 0;
    ePageType mSelectedPage = Processing;
    QString mBarPosition = QStringLiteral("middle");
    cEditorSettings* mEditorSettings;
    QMap<int, int> mRememberedTypes; // channel group -> type id
    int mLastChannelType = -1;
    bool mLastOffline = true;
};
