#pragma once

#include <QColor>
#include <QObject>
#include <QString>

#include <QList>

#include <initializer_list>

// The base of every strip object: its identity in the channel index space, its type,
// its colours, what processing it has, and its selection and validity flags.
class cChannel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString channelName READ channelName WRITE setChannelName NOTIFY channelNameChanged)
    Q_PROPERTY(QString displayName READ displayName NOTIFY channelNameChanged)
    Q_PROPERTY(QString channelTypeName READ channelTypeName NOTIFY channelTypeNameChanged)
    Q_PROPERTY(QString shortDesignator READ shortDesignator NOTIFY shortDesignatorChanged)
    Q_PROPERTY(QString designator READ designator NOTIFY designatorChanged)
    Q_PROPERTY(QString designatorTwoLine READ designatorTwoLine NOTIFY designatorTwoLineChanged)
    Q_PROPERTY(int channelNumber READ channelNumber CONSTANT)
    Q_PROPERTY(QString channelNumberString READ channelNumberString CONSTANT)
    Q_PROPERTY(bool allowedInLayer READ allowedInLayer CONSTANT)
    Q_PROPERTY(bool isInputGroupChannel READ isInputGroupChannel CONSTANT)
    Q_PROPERTY(bool isAudioChannel READ isAudioChannel CONSTANT)
    Q_PROPERTY(bool isMixChannel READ isMixChannel CONSTANT)
    Q_PROPERTY(bool isMixNotGroupChannel READ isMixNotGroupChannel CONSTANT)
    Q_PROPERTY(bool isFXChannel READ isFXChannel CONSTANT)
    Q_PROPERTY(QColor channelColor READ channelColor NOTIFY channelColorChanged)
    Q_PROPERTY(QColor darkerChannelColor READ darkerChannelColor NOTIFY darkerChannelColorChanged)
    Q_PROPERTY(bool selected READ selected NOTIFY selectedChanged)
    Q_PROPERTY(eUIChannelType uiChannelType READ uiChannelType CONSTANT)
    Q_PROPERTY(bool mixSelected READ mixSelected NOTIFY mixSelectedChanged)
    Q_PROPERTY(int channelIndex READ channelIndex CONSTANT)
    Q_PROPERTY(bool hasPreamp READ hasPreamp CONSTANT)
    Q_PROPERTY(bool isArray READ isArray CONSTANT)
    Q_PROPERTY(bool isValid READ isValid NOTIFY isValidChanged)
    Q_PROPERTY(float delayMax READ delayMax CONSTANT)
    Q_PROPERTY(bool hasGate READ hasGate CONSTANT)
    Q_PROPERTY(bool hasComp READ hasComp CONSTANT)
    Q_PROPERTY(bool hasGEQ READ hasGEQ CONSTANT)
    Q_PROPERTY(bool hasPEQ READ hasPEQ CONSTANT)
    Q_PROPERTY(bool hasHPF READ hasHPF CONSTANT)
    Q_PROPERTY(bool hasInsert READ hasInsert CONSTANT)
    Q_PROPERTY(bool hasFader READ hasFader CONSTANT)
    Q_PROPERTY(int monitorGroup READ monitorGroup WRITE setMonitorGroup NOTIFY monitorGroupChanged)
    Q_PROPERTY(bool canName READ canName CONSTANT)
    Q_PROPERTY(bool canColor READ canColor CONSTANT)
    Q_PROPERTY(bool canPreampModel READ canPreampModel CONSTANT)
    // What the strip of this channel shows: its rows, what it does on a touch, and the
    // options menu with the permissions that gate it.
    Q_PROPERTY(eStripControls stripControls READ stripControls CONSTANT)
    Q_PROPERTY(bool isPlaceholder READ isPlaceholder CONSTANT)
    Q_PROPERTY(bool isSpacer READ isSpacer CONSTANT)
    Q_PROPERTY(bool isSelectable READ isSelectable CONSTANT)
    Q_PROPERTY(bool hasThreeLineName READ hasThreeLineName CONSTANT)
    Q_PROPERTY(bool hasMuteRow READ hasMuteRow CONSTANT)
    Q_PROPERTY(bool hasSelectRow READ hasSelectRow CONSTANT)
    Q_PROPERTY(bool hasOnPreRow READ hasOnPreRow CONSTANT)
    Q_PROPERTY(bool hasPanRow READ hasPanRow CONSTANT)
    Q_PROPERTY(bool hasPaflRow READ hasPaflRow CONSTANT)
    Q_PROPERTY(bool hasMonitorFader READ hasMonitorFader CONSTANT)
    Q_PROPERTY(bool usesMidiScale READ usesMidiScale CONSTANT)
    Q_PROPERTY(bool tintsSendStrips READ tintsSendStrips CONSTANT)
    Q_PROPERTY(bool ghosted READ ghosted NOTIFY ghostedChanged)
    Q_PROPERTY(QList<int> stripPermissions READ stripPermissions CONSTANT)
    Q_PROPERTY(int copyPasteResetType READ copyPasteResetType CONSTANT)
    Q_PROPERTY(QString optionsMenuTitle READ optionsMenuTitle NOTIFY channelNameChanged)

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

    // What fills a strip below its name: the standard rows (mute, fader, PAFL and those
    // of its type), a soft key or rotary, or a column of keys over the whole strip.
    enum eStripControls {
        STRIP_CONTROLS_STANDARD = 0,
        STRIP_CONTROLS_SOFT_KEY = 1,
        STRIP_CONTROLS_SOFT_ROTARY = 2,
        STRIP_CONTROLS_MUTE_ARRAY = 3,
        STRIP_CONTROLS_SOFT_KEY_ARRAY = 4,
    };
    Q_ENUM(eStripControls)

    // The channel byte of a strip that is none.
    static constexpr int kNoChannel = 255;

    cChannel(QObject* parent, int channelIndex, int channelNumber, eUIChannelType type, const QString& channelTypeName,
        const QColor& color = QColor(), const QColor& darkerColor = QColor());
    ~cChannel() override;

    // Types INPUT to MAIN_LR are the audio strips.
    static bool IsAudioType(eUIChannelType type) { return type >= INPUT && type <= MAIN_LR; }

    virtual bool hasPreamp() const;
    virtual QString channelName() const;
    // Stores the name; channelNameChanged only when it differs.
    virtual void setChannelName(const QString& name);
    // Both the type name followed by the number string, unless a strip says otherwise.
    virtual QString shortDesignator() const;
    virtual QString designator() const;
    // The type name with its spaces as line breaks, a line break, the number string.
    virtual QString designatorTwoLine() const;
    virtual bool allowedInLayer() const;
    // The number in decimal.
    virtual QString channelNumberString() const;
    // The longest delay of the strip in seconds; 0 for strips without delay.
    virtual float delayMax() const;
    virtual bool canName() const;
    virtual bool canColor() const;
    virtual bool canPreampModel() const;

    // The name when there is one, else the designator.
    QString displayName() const;
    QString channelTypeName() const { return mChannelTypeName; }
    int channelNumber() const { return mChannelNumber; }
    int channelIndex() const { return mChannelIndex; }
    eUIChannelType uiChannelType() const { return mUIChannelType; }
    QColor channelColor() const { return mChannelColor; }
    QColor darkerChannelColor() const { return mDarkerChannelColor; }
    bool selected() const { return mSelected; }
    bool mixSelected() const { return mMixSelected; }
    bool isValid() const { return mIsValid; }
    int monitorGroup() const { return mMonitorGroup; }

    bool isInputGroupChannel() const { return Is({INPUT, GROUP}); }
    bool isAudioChannel() const { return IsAudioType(mUIChannelType); }
    bool isMixChannel() const { return Is({AUX, GROUP, MATRIX, MAIN_LR}); }
    bool isMixNotGroupChannel() const { return Is({AUX, MATRIX, MAIN_LR}); }
    bool isFXChannel() const { return Is({FX_RETURN, FX_SEND}); }
    bool isArray() const { return Is({MUTEGROUP_ARRAY, SOFTKEY_ARRAY}); }
    bool hasGate() const { return mUIChannelType == INPUT; }
    bool hasComp() const { return Is({INPUT, AUX, GROUP, MATRIX, MAIN_LR}); }
    bool hasGEQ() const { return Is({AUX, GROUP, MATRIX, MAIN_LR}); }
    bool hasPEQ() const { return Is({INPUT, AUX, GROUP, FX_RETURN, MATRIX, MAIN_LR}); }
    bool hasHPF() const { return mUIChannelType == INPUT; }
    bool hasInsert() const { return Is({INPUT, AUX, GROUP, MATRIX, MAIN_LR}); }
    // Audio strips, DCAs and MIDI strips.
    bool hasFader() const { return (mUIChannelType >= INPUT && mUIChannelType <= DCA) || mUIChannelType == MIDI; }

    eStripControls stripControls() const;
    // The strip that stands for no channel (UNUSED) and the empty strip (SPACER).
    bool isPlaceholder() const { return mUIChannelType == UNUSED; }
    bool isSpacer() const { return mUIChannelType == SPACER; }
    // A touch selects every strip but the placeholder, a mute-group array, a soft rotary.
    bool isSelectable() const { return !Is({UNUSED, MUTEGROUP_ARRAY, SOFTROTARY}); }
    // Soft keys and mute groups, whose strips carry three lines of text.
    bool hasThreeLineName() const { return Is({SOFTKEY, MUTEGROUP, SOFTKEY_ARRAY, MUTEGROUP_ARRAY}); }
    bool hasMuteRow() const;
    // The MIDI strip's select key.
    bool hasSelectRow() const { return mUIChannelType == MIDI; }
    // On and pre keys, and the pan, towards the selected mix: inputs, FX returns, groups.
    bool hasOnPreRow() const { return Is({INPUT, FX_RETURN, GROUP}); }
    bool hasPanRow() const { return Is({INPUT, FX_RETURN, GROUP}); }
    // Audio strips, DCAs and MIDI strips.
    bool hasPaflRow() const { return hasFader(); }
    // The main LR, whose strip may show the monitor fader instead of its own.
    bool hasMonitorFader() const { return mUIChannelType == MAIN_LR; }
    bool usesMidiScale() const { return mUIChannelType == MIDI; }
    // As the selected mix: whether the strips whose faders address its sends show its
    // colour behind them (every mix but the main LR and the groups).
    bool tintsSendStrips() const { return !Is({MAIN_LR, GROUP}); }
    // Drawn at half strength with its controls off: an FX return of an unused FX unit.
    virtual bool ghosted() const;
    // The permissions that gate the strip's options menu, the first naming the refusal.
    QList<int> stripPermissions() const;
    // The copy/paste/reset type of the strip's options menu; -1: the strip has none.
    int copyPasteResetType() const;
    // "Assignments " for a DCA, else "Processing ", then the name or the designator.
    QString optionsMenuTitle() const;

    // Each stores the flag and signals only on a change.
    void setSelected(bool selected);
    void setMixSelected(bool selected);
    void setIsValid(bool valid);
    // Stores the text and always signals.
    void setChannelTypeName(const QString& name);
    // Stores the group and always signals.
    void setMonitorGroup(int group);

Q_SIGNALS:
    void channelNameChanged();
    void channelColorChanged();
    void darkerChannelColorChanged();
    void shortDesignatorChanged();
    void designatorChanged();
    void selectedChanged();
    void mixSelectedChanged();
    void channelTypeNameChanged();
    void isValidChanged();
    void monitorGroupChanged();
    void designatorTwoLineChanged();
    void ghostedChanged();

protected:
    // Only stores; the caller signals.
    void SetColors(const QColor& color, const QColor& darkerColor);
    bool Is(std::initializer_list<eUIChannelType> types) const;

private:
    QString mChannelName;
    QString mChannelTypeName;
    int mChannelNumber;
    int mChannelIndex;
    QColor mChannelColor;
    QColor mDarkerChannelColor;
    bool mSelected = false;
    eUIChannelType mUIChannelType;
    bool mMixSelected = false;
    bool mIsValid = true;
    int mMonitorGroup = -1;
    QString mTwoLineTypeName;
};

// The empty strip that pads strip rows: index 0, number 0, no designators, grey.
class cSpacerChannel : public cChannel
{
    Q_OBJECT

public:
    explicit cSpacerChannel(QObject* parent);
    ~cSpacerChannel() override;

    QString shortDesignator() const override;
    QString designator() const override;
    QString designatorTwoLine() const override;
};
