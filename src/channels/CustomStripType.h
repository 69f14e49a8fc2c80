#pragma once

#include "channels/strips/Channel.h"
#include "models/QQmlObjectListModel.h"

#include <QList>
#include <QObject>
#include <QString>

// One named bank, custom strip or layer entry of the layer manager, with its channels.
// The channel list is the entry's child; the channels belong to the channel manager.
class cCustomStripType : public QObject
{
    Q_OBJECT
    Q_PROPERTY(eCustomStripTypeId typeId READ typeId CONSTANT)
    Q_PROPERTY(QString buttonText READ buttonText NOTIFY buttonTextChanged)
    Q_PROPERTY(
        QQmlObjectListModel<cChannel>* channelList READ channelList WRITE setChannelList NOTIFY channelListChanged)

public:
    enum eCustomStripTypeId {
        CUSTOM_STRIP = 0,
        CHANNEL_BANK = 1,
        LAYER_STRIP = 2,
        CUSTOM_STRIP_TYPE_MAX = 3,
    };
    Q_ENUM(eCustomStripTypeId)

    using tChannelList = QQmlObjectListModel<cChannel>;

    cCustomStripType(QObject* parent, eCustomStripTypeId typeId, int index, const QString& buttonText);
    cCustomStripType(QObject* parent, eCustomStripTypeId typeId, int index, const QString& buttonText,
        const QList<cChannel*>& channels);
    ~cCustomStripType() override;

    eCustomStripTypeId typeId() const { return mTypeId; }
    int index() const { return mIndex; }
    QString buttonText() const { return mButtonText; }
    // Signals only when the text differs.
    void setButtonText(const QString& text);
    tChannelList* channelList() const { return mChannelList; }
    // Only replaces the pointer; the owner announces it.
    void setChannelList(tChannelList* list) { mChannelList = list; }
    // Replaces the channels of the same list in one step.
    void setChannels(const QList<cChannel*>& channels);

Q_SIGNALS:
    void buttonTextChanged();
    void channelListChanged();

private:
    const eCustomStripTypeId mTypeId;
    const int mIndex;
    QString mButtonText;
    tChannelList* mChannelList;
};
