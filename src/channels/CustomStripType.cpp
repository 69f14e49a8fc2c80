/*
 * Keeps the label and channel list of one entry; the constructor with channels delegates first, so
 * the list exists before it is filled.
 */
#include "channels/CustomStripType.h"

cCustomStripType::cCustomStripType(QObject* parent, eCustomStripTypeId typeId, int index, const QString& buttonText)
    : QObject(parent)
    , mTypeId(typeId)
    , mIndex(index)
    , mButtonText(buttonText)
    , mChannelList(new tChannelList(this))
{}

cCustomStripType::cCustomStripType(
    QObject* parent, eCustomStripTypeId typeId, int index, const QString& buttonText, const QList<cChannel*>& channels)
    : cCustomStripType(parent, typeId, index, buttonText)
{
    mChannelList->append(channels);
}

cCustomStripType::~cCustomStripType() = default;

void cCustomStripType::setButtonText(const QString& text)
{
    if (text == mButtonText)
        return;
    mButtonText = text;
    Q_EMIT buttonTextChanged();
}

// Works on whatever list setChannelList() last installed, emptying it first; the list pointer
// stays the same, so channelListChanged is not emitted.
void cCustomStripType::setChannels(const QList<cChannel*>& channels)
{
    mChannelList->clear();
    mChannelList->append(channels);
}
