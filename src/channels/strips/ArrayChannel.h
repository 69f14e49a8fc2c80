#pragma once

#include "channels/strips/Channel.h"
#include "models/QQmlObjectListModel.h"

#include <QList>

// A strip standing for a run of mute groups or soft keys ("Mute Grps" / "MGs",
// "Soft Keys" / "SKs"): its number text is the first and last grouped number ("5:8").
class cArrayChannel : public cChannel
{
    Q_OBJECT
    Q_PROPERTY(QQmlObjectListModel<cChannel>* channels READ channels CONSTANT)
    Q_PROPERTY(int startIndex READ startIndex CONSTANT)

public:
    // The grouped channels stay owned by whoever owns them.
    cArrayChannel(QObject* parent, int arrayIndex, const QList<cChannel*>& channels, eUIChannelType type,
        const QString& typeName, const QString& shortTypeName, const QColor& color, const QColor& darkerColor);
    ~cArrayChannel() override;

    QString channelNumberString() const override;
    QString shortDesignator() const override;
    QString designator() const override;

    QQmlObjectListModel<cChannel>* channels() const { return mChannels; }
    int startIndex() const { return mStartIndex; }

private:
    QQmlObjectListModel<cChannel>* mChannels;
    int mStartIndex = 0;
    QString mShortTypeName;
    QString mNumberText;
};
