#pragma once

#include <QObject>
#include <QString>

// The base of every strip object: its identity in the channel index space, its type
// and its selection and validity flags.
class cChannel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString channelName READ channelName WRITE setChannelName NOTIFY channelNameChanged)
    Q_PROPERTY(QString displayName READ displayName NOTIFY channelNameChanged)
    Q_PROPERTY(QString channelTypeName READ channelTypeName NOTIFY channelTypeNameChanged)
    Q_PROPERTY(QString shortDesignator READ shortDesignator NOTIFY shortDesignatorChanged)
    Q_PROPERTY(QString designator READ designator NOTIFY designatorChanged)
    Q_PROPERTY(int channelNumber READ channelNumber CONSTANT)
    Q_PROPERTY(QString channelNumberString READ channelNumberString CONSTANT)
    Q_PROPERTY(bool isAudioChannel READ isAudioChannel CONSTANT)
    Q_PROPERTY(bool selected READ selected NOTIFY selectedChanged)
    Q_PROPERTY(eUIChannelType uiChannelType READ uiChannelType CONSTANT)
    Q_PROPERTY(bool mixSelected READ mixSelected NOTIFY mixSelectedChanged)
    Q_PROPERTY(int channelIndex READ channelIndex CONSTANT)
    Q_PROPERTY(bool isValid READ isValid NOTIFY isValidChanged)

public:
    enum eUIChannelType {
        INVALID = -1,
        INPUT = 0,
        AUX = 1,
        GROUP = 2,
        FX_RETURN = 3,
        FX_SEND = 4,
        MATRIX = 5,
        MAIN_LR = 6,
        DCA = 7,
        MUTEGROUP = 8,
        MUTEGROUP_ARRAY = 9,
        SOFTKEY = 10,
        SOFTKEY_ARRAY = 11,
        SOFTROTARY = 12,
        MIDI = 13,
        SPACER = 14,
        PAFL = 15,
        AMM = 16,
        UNUSED = 17,
        NUMBER_OF_UI_CHANNEL_TYPES = 18,
    };
    Q_ENUM(eUIChannelType)

    // The channel byte of a strip that is none.
    static constexpr int kNoChannel = 255;

    cChannel(QObject* parent, int channelIndex, int channelNumber, eUIChannelType type, const QString& channelTypeName);
    ~cChannel() override;

    // Types INPUT to MAIN_LR are the audio strips.
    static bool IsAudioType(eUIChannelType type) { return type >= INPUT && type <= MAIN_LR; }

    virtual QString channelName() const;
    // Stores the name; channelNameChanged only when it differs.
    virtual void setChannelName(const QString& name);
    // Both the type name followed by the number string, unless a strip says otherwise.
    virtual QString shortDesignator() const;
    virtual QString designator() const;
    // The number in decimal.
    virtual QString channelNumberString() const;
    // The name when there is one, else the designator.
    QString displayName() const;

    QString channelTypeName() const { return mChannelTypeName; }
    int channelNumber() const { return mChannelNumber; }
    bool isAudioChannel() const { return IsAudioType(mUIChannelType); }
    bool selected() const { return mSelected; }
    eUIChannelType uiChannelType() const { return mUIChannelType; }
    bool mixSelected() const { return mMixSelected; }
    int channelIndex() const { return mChannelIndex; }
    bool isValid() const { return mIsValid; }

    // Each stores the flag and signals only on a change.
    void setSelected(bool selected);
    void setMixSelected(bool selected);
    void setIsValid(bool valid);
    // Stores the text and always signals.
    void setChannelTypeName(const QString& name);

Q_SIGNALS:
    void channelNameChanged();
    void shortDesignatorChanged();
    void designatorChanged();
    void selectedChanged();
    void mixSelectedChanged();
    void channelTypeNameChanged();
    void isValidChanged();

private:
    QString mChannelName;
    QString mChannelTypeName;
    int mChannelNumber;
    int mChannelIndex;
    bool mSelected = false;
    eUIChannelType mUIChannelType;
    bool mMixSelected = false;
    bool mIsValid = true;
};

// The empty strip that pads strip rows: index 0, number 0, no designators.
class cSpacerChannel : public cChannel
{
    Q_OBJECT

public:
    explicit cSpacerChannel(QObject* parent);
    ~cSpacerChannel() override;

    QString shortDesignator() const override;
    QString designator() const override;
};
