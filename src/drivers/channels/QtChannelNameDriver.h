#pragma once

#include "core/threads/LatestValue.h"
#include "drivers/values/StringDriverBase.h"

#include <QObject>
#include <QString>

// The name of a channel (kind 0), DCA (1), mute group (2) or MIDI strip (3), six
// characters at most. Written as parameter 12 of the name-and-colour destination, it
// comes back as parameter 7 (from the console, or offline from its stand-in through
// the registry). Bytes the console cannot show are sent as dots. Names read on the
// dispatch thread reach the GUI thread queued (the latest one is shown). Parented to "ChannelNameDummyParent";
// its owner deletes it.
class cQtChannelNameDriver : public QObject, public cStringDriverBase
{
    Q_OBJECT
    Q_PROPERTY(QString channelName READ channelName WRITE setChannelName NOTIFY channelNameChanged)

public:
    static constexpr UBYTE kNameLength = 6;

    cQtChannelNameDriver(UBYTE param, eRegistryDest dest, UBYTE channel, UBYTE kind, eBrioObjectScanStyle scanStyle);
    ~cQtChannelNameDriver() override;

    QString channelName() const { return mChannelName; }
    // The user's name; what the console cannot show is logged and sent as dots.
    Q_INVOKABLE void setChannelName(QString Name);

    const char* GetName() const override;

public Q_SLOTS:
    void setInternalValue(QString Name);

Q_SIGNALS:
    void channelNameChanged();
    // A name arrived (on the dispatch thread); the GUI thread takes the latest.
    void internalValueChanged();

protected:
    void Subscribe() override;
    bool IsOwnMessage(const UBYTE* data) const override;
    // Every byte of 0x80 or above and every control byte becomes ".".
    unsigned Sanitise(std::string& text) override;
    void OnTextChanged(const std::string& text) override;

private:
    void ShowArrivedName();

    QString mChannelName;
    cLatestValue<QString> mArrivedName;
};
