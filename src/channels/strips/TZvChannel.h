#pragma once

#include "channels/strips/Channel.h"
#include "core/BrioTypes.h"

class cQtChannelColorDriver;

// A console strip with a colour index (0-7, 8 for none on the console). The strip
// keeps its default index for "none".
class cTZvChannel : public cChannel
{
    Q_OBJECT
    Q_PROPERTY(UWORD colorIndex READ colorIndex WRITE setColorIndex NOTIFY colorIndexChanged)
    Q_PROPERTY(QColor txtColor READ txtColor NOTIFY txtColorChanged)

public:
    static constexpr UWORD kNoColorIndex = 8;

    cTZvChannel(QObject* parent, int channelIndex, int channelNumber, eUIChannelType type,
        const QString& channelTypeName, UWORD colorIndex);
    ~cTZvChannel() override;

    bool allowedInLayer() const override;

    UWORD colorIndex() const { return mColorIndex; }
    UWORD defaultColorIndex() const { return mDefaultColorIndex; }
    // Strips with a colour driver write it; the colour follows when the console answers.
    virtual void setColorIndex(UWORD index);
    // White on black, red and blue, black on the others.
    QColor txtColor() const;
    // Takes an index from the console; 8 shows the default colour.
    void UpdateColorIndex(UWORD index);

Q_SIGNALS:
    void colorIndexChanged();
    void txtColorChanged();

protected:
    // The colour driver's current index, read under its own lock, into UpdateColorIndex.
    void UpdateFromColorDriver(cQtChannelColorDriver* driver);

private:
    UWORD mDefaultColorIndex;
    UWORD mColorIndex;
};
