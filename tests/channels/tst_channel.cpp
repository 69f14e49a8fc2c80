/*
 * Puts channel strips into known states and checks what they then show: names, colours, rows,
 * meters and the drivers behind their controls. Tests of a strip's own state build a bare channel;
 * the others build an offline console system and take strips from its channel manager by index and
 * type. From there a test calls setters, selects a mix or sends a parameter change. Setter and mix
 * results are checked at once, while sent changes are waited for with QTRY_COMPARE, because they
 * show only after the answer has come back. Each test makes its own objects, so no strip state
 * passes from one to the next.
 */
#include "OfflineChannels.h"
#include "channels/strips/ArrayChannel.h"
#include "channels/strips/Channel.h"
#include "channels/strips/DCAChannel.h"
#include "channels/strips/FXChannel.h"
#include "channels/strips/InputChannel.h"
#include "channels/strips/MainLRChannel.h"
#include "channels/strips/MidiChannel.h"
#include "channels/strips/MuteGroupChannel.h"
#include "channels/users/QtUserPermissionManager.h"
#include "state/live/CPRType.h"
#include "support/LogCapture.h"

#include <QSignalSpy>
#include <QTest>

// Audio strips of all types share one index range. The rows below use 0 for input 1, 64 for FX
// return 1, 73 for group 2, 88 for aux 1, 104 for main LR, 107 for FX send 1 and 115 for matrix 1.
// Mute groups, DCAs, MIDI strips and the arrays each count from 0 on their own, so their index
// means nothing without the type.
class tst_Channel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void audioTypes_data();
    void audioTypes();
    void flagSettersSignalOnlyOnChange();
    void mainLRIdentity();
    void designators_data();
    void designators();
    void stereoInputShowsBothNumbers();
    void consoleColourNoneKeepsTheDefault();
    void sendDriversFollowTheSelectedMix_data();
    void sendDriversFollowTheSelectedMix();
    void busStripsShowTheirMasterLevel_data();
    void busStripsShowTheirMasterLevel();
    void unhandledMixLeavesNoSendDrivers();
    void displayStrings_data();
    void displayStrings();
    void capabilities();
    void stripRowsAndMenu_data();
    void stripRowsAndMenu();
    void fxReturnGhostedWhileItsUnitIsUnused();

private:
    // Takes the shared audio index, not a number within a type. Callers mostly use the result
    // without a null check, so the index must be one that has a strip.
    static cAudioChannel* Audio(cOfflineChannels& o, int index) { return o.Manager().GetAudioChannel(index); }
};

void tst_Channel::audioTypes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("audio");
    QTest::newRow("INVALID") << int(cChannel::INVALID) << false;
    QTest::newRow("INPUT") << int(cChannel::INPUT) << true;
    QTest::newRow("MATRIX") << int(cChannel::MATRIX) << true;
    QTest::newRow("MAIN_LR") << int(cChannel::MAIN_LR) << true;
    QTest::newRow("DCA") << int(cChannel::DCA) << false;
    QTest::newRow("SOFTKEY_ARRAY") << int(cChannel::SOFTKEY_ARRAY) << false;
    QTest::newRow("UNUSED") << int(cChannel::UNUSED) << false;
}

void tst_Channel::audioTypes()
{
    QFETCH(int, type);
    QFETCH(bool, audio);
    cChannel channel(nullptr, 0, 1, cChannel::eUIChannelType(type), "X");
    QCOMPARE(channel.isAudioChannel(), audio);
    // Reading by property name goes through the meta-object, the way QML does, so this also holds
    // the property's name in place.
    QCOMPARE(channel.property("uiChannelType").toInt(), type);
}

void tst_Channel::flagSettersSignalOnlyOnChange()
{
    cChannel channel(nullptr, 88, 1, cChannel::AUX, "Aux");
    QVERIFY(!channel.selected());
    QVERIFY(!channel.mixSelected());
    QVERIFY(channel.isValid());
    QSignalSpy selected(&channel, &cChannel::selectedChanged);
    QSignalSpy mixSelected(&channel, &cChannel::mixSelectedChanged);
    QSignalSpy valid(&channel, &cChannel::isValidChanged);
    QSignalSpy name(&channel, &cChannel::channelNameChanged);
    QSignalSpy typeName(&channel, &cChannel::channelTypeNameChanged);
    // The second pass writes the values that the first one left. A setter that compares before it
    // signals therefore ends at one signal, and one that does not ends at two.
    for (int i = 0; i < 2; ++i) {
        channel.setSelected(true);
        channel.setMixSelected(true);
        channel.setIsValid(false);
        channel.setChannelName("Vox");
        channel.setChannelTypeName("Aux"); // always signals
    }
    QCOMPARE(selected.size(), 1);
    QCOMPARE(mixSelected.size(), 1);
    QCOMPARE(valid.size(), 1);
    QCOMPARE(name.size(), 1);
    QCOMPARE(typeName.size(), 2);
    QCOMPARE(channel.channelName(), QStringLiteral("Vox"));
}

void tst_Channel::mainLRIdentity()
{
    QObject owner;
    // The owner deletes the strip when it goes out of scope, so there is no delete here.
    auto* mainLR = new cMainLRChannel(&owner);
    QCOMPARE(mainLR->parent(), &owner);
    QCOMPARE(mainLR->uiChannelType(), cChannel::MAIN_LR);
    QCOMPARE(mainLR->channelIndex(), 104);
    QCOMPARE(mainLR->channelNumber(), 1);
    QCOMPARE(mainLR->channelTypeName(), QStringLiteral("MainLR"));
    QVERIFY(mainLR->isAudioChannel());
}

void tst_Channel::designators_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("designator");
    QTest::addColumn<QString>("shortDesignator");
    QTest::addColumn<QString>("twoLine");
    // The number shown is the index less the first index of the type, plus one: 90 - 88 + 1 = 3.
    // In the same way FX send 108 gives 108 - 107 + 1 = 2.
    QTest::newRow("aux 3") << int(cChannel::AUX) << 90 << "Aux3"
                           << "Aux3"
                           << "Aux\n3";
    QTest::newRow("FX send 2") << int(cChannel::FX_SEND) << 108 << "FX2 Send"
                               << "FX2Snd"
                               << "FX2\nSend";
    QTest::newRow("FX return 1") << int(cChannel::FX_RETURN) << 64 << "FX1 Return"
                                 << "FX1Rtn"
                                 << "FX1\nReturn";
    QTest::newRow("main LR") << int(cChannel::MAIN_LR) << 104 << "MainLR"
                             << "MainLR"
                             << "Main\nLR";
    QTest::newRow("matrix 2") << int(cChannel::MATRIX) << 116 << "MTX2"
                              << "MTX2"
                              << "MTX\n2";
    QTest::newRow("mute group 1") << int(cChannel::MUTEGROUP) << 0 << "Mute Grp1"
                                  << "MG 1"
                                  << "Mute\nGrp\n1";
    QTest::newRow("DCA 8") << int(cChannel::DCA) << 7 << "DCA8"
                           << "DCA8"
                           << "DCA\n8";
    QTest::newRow("MIDI 32") << int(cChannel::MIDI) << 31 << "MIDI32"
                             << "MIDI32"
                             << "MIDI\n32";
    // An array strip stands for four members, so array 1 starts at 1 * 4 + 1 = 5 and ends at 8.
    // Soft key array 3 starts at 3 * 4 + 1 = 13 and ends at 16.
    QTest::newRow("mute groups 5-8") << int(cChannel::MUTEGROUP_ARRAY) << 1 << "Mute Grps5:8"
                                     << "MGs5:8"
                                     << "Mute\nGrps\n5:8";
    QTest::newRow("soft keys 13-16") << int(cChannel::SOFTKEY_ARRAY) << 3 << "Soft Keys13:16"
                                     << "SKs13:16"
                                     << "Soft\nKeys\n13:16";
    QTest::newRow("no selection") << int(cChannel::UNUSED) << 0 << "No Selection"
                                  << "No Selection"
                                  << "No\nSelection";
    // A spacer has empty designators rather than a placeholder text.
    QTest::newRow("spacer") << int(cChannel::SPACER) << 0 << ""
                            << ""
                            << "";
}

void tst_Channel::designators()
{
    QFETCH(int, type);
    QFETCH(int, index);
    QFETCH(QString, designator);
    QFETCH(QString, shortDesignator);
    QFETCH(QString, twoLine);
    cOfflineChannels o;
    cChannel* channel = o.Manager().GetChannel(index, cChannel::eUIChannelType(type));
    QVERIFY(channel);
    QCOMPARE(channel->designator(), designator);
    QCOMPARE(channel->shortDesignator(), shortDesignator);
    QCOMPARE(channel->designatorTwoLine(), twoLine);
    // Without a name the strip shows its designator.
    QCOMPARE(channel->property("displayName").toString(), designator);
}

// Both numbers show only while the strip is stereo and valid. The test takes away one condition at
// a time: first valid, with stereo still set, then stereo, with valid restored. Each time the name
// falls back to "Ip1".
void tst_Channel::stereoInputShowsBothNumbers()
{
    cOfflineChannels o;
    auto* input = qobject_cast<cInputChannel*>(Audio(o, 0));
    input->setIsValid(true);
    // The spies are made after setIsValid(), so they count only what setStereo() sends.
    QSignalSpy designator(input, &cChannel::designatorChanged);
    QSignalSpy twoLine(input, &cChannel::designatorTwoLineChanged);
    input->setStereo(true);
    QCOMPARE(input->channelNumberString(), QStringLiteral("1/2"));
    QCOMPARE(input->designator(), QStringLiteral("Ip1/2"));
    QCOMPARE(designator.count(), 1);
    QCOMPARE(twoLine.count(), 1);
    QVERIFY(input->leftMeterDriver() && input->rightMeterDriver());
    // In stereo the strip has a left and a right meter driver, and the plain one moves to
    // SIDE_MAX. Back in mono the pair is gone, so their getters give null, and the plain one reads
    // SIDE_LEFT again.
    QCOMPARE(input->meterDriver()->Side(), int(cMeteringDriverBase::SIDE_MAX));
    input->setIsValid(false);
    QCOMPARE(input->designator(), QStringLiteral("Ip1"));
    input->setIsValid(true);
    input->setStereo(false);
    QCOMPARE(input->shortDesignator(), QStringLiteral("Ip1"));
    QVERIFY(!input->leftMeterDriver() && !input->rightMeterDriver());
    QCOMPARE(input->meterDriver()->Side(), int(cMeteringDriverBase::SIDE_LEFT));
}

void tst_Channel::consoleColourNoneKeepsTheDefault()
{
    cOfflineChannels o;
    cAudioChannel* aux = Audio(o, 88);
    QCOMPARE(aux->colorIndex(), UWORD(4));
    // Kept to show later that the strip returns to this very colour and not merely to the same
    // index.
    const QColor cyan = aux->channelColor();
    QSignalSpy colour(aux, &cChannel::channelColorChanged);
    aux->UpdateColorIndex(1);
    QCOMPARE(aux->colorIndex(), UWORD(1));
    QCOMPARE(aux->channelColor(), o.Manager().stdColor(1));
    QCOMPARE(aux->darkerChannelColor(), o.Manager().stdColor(1, true));
    QCOMPARE(aux->txtColor(), QColor(QStringLiteral("White")));
    // Index 8 is not stored as such: the strip goes back to its own default, 4 for an aux, and the
    // text colour follows from White to Black.
    aux->UpdateColorIndex(8);
    QCOMPARE(aux->colorIndex(), UWORD(4));
    QCOMPARE(aux->channelColor(), cyan);
    QCOMPARE(aux->txtColor(), QColor(QStringLiteral("Black")));
    QCOMPARE(colour.count(), 2);

    // A colour written by the user shows once the console answers.
    cChannel* dca = o.Manager().GetChannel(0, cChannel::DCA);
    QCOMPARE(dca->property("colorIndex").toInt(), 1);
    // setProperty() returns true only for a declared property that takes the value, so a renamed
    // or read-only property fails here and not in the wait below.
    QVERIFY(dca->setProperty("colorIndex", 5));
    QTRY_COMPARE(dca->property("colorIndex").toInt(), 5);
    QCOMPARE(dca->channelColor(), o.Manager().stdColor(5));
}

// The level mix is not always the selected bus. With group 2 selected, level and pan stay on mix
// 32 as for main LR, and only the assign goes to the group. Pan needs a stereo aux, or main LR or
// a group; pre exists for an aux or FX send, not for main LR or a group.
void tst_Channel::sendDriversFollowTheSelectedMix_data()
{
    QTest::addColumn<int>("mix");
    QTest::addColumn<bool>("stereo");
    QTest::addColumn<int>("levelMix");
    QTest::addColumn<bool>("pan");
    QTest::addColumn<bool>("pre");
    QTest::newRow("main LR") << 104 << true << 32 << true << false;
    QTest::newRow("mono aux 1") << 88 << false << 16 << false << true;
    QTest::newRow("stereo aux 1") << 88 << true << 16 << true << true;
    QTest::newRow("group 2") << 73 << true << 32 << true << false;
    QTest::newRow("FX send 3") << 109 << false << 37 << false << true;
}

void tst_Channel::sendDriversFollowTheSelectedMix()
{
    QFETCH(int, mix);
    QFETCH(bool, stereo);
    QFETCH(int, levelMix);
    QFETCH(bool, pan);
    QFETCH(bool, pre);
    cOfflineChannels o;
    cChannelManager& m = o.Manager();
    cAudioChannel* input = Audio(o, 5);
    cAudioChannel* mixStrip = Audio(o, mix);
    // Stereo is set before the mix is selected, because it decides whether the input gets a pan
    // driver: the two rows for aux 1 differ in nothing else.
    mixStrip->setStereo(stereo);
    // A QPointer turns null when its object is deleted. Comparing plain pointers would not do for
    // the assign driver, since a new object may get the address of the old one.
    QPointer<cNonLinearCCDriver> fader = input->faderDriver();
    QPointer<cParamDriver> faderValue = input->faderValueDriver();
    QPointer<cParamDriver> assign = input->assignDriver();
    QVERIFY(fader && faderValue && assign);
    QSignalSpy assignChanged(input, &cAudioChannel::assignDriverChanged);
    QSignalSpy faderChanged(input, &cAudioChannel::faderDriverChanged);
    m.SetSelectedMix(mixStrip);
    // The level objects stay; assign, pre and pan are new objects every time.
    QCOMPARE(input->faderDriver(), fader.data());
    QCOMPARE(input->faderValueDriver(), faderValue.data());
    // The old driver is gone as soon as SetSelectedMix() returns, not at some later event. Code
    // that keeps a plain pointer to it is left dangling.
    QVERIFY(assign.isNull());
    // One selection sends one assign signal; the fader sends none, because its object is bound to
    // the other mix and not replaced.
    QCOMPARE(assignChanged.count(), 1);
    QCOMPARE(faderChanged.count(), 0);
    QCOMPARE(int(input->faderDriver()->Mix()), levelMix);
    QVERIFY(input->faderDriver()->IsEnabled());
    QCOMPARE(int(input->faderValueDriver()->Mix()), levelMix);
    QVERIFY(input->assignDriver());
    QCOMPARE(int(input->assignDriver()->Param()), 13);
    QCOMPARE(int(input->assignDriver()->Mix()), mixStrip->mixNumber());
    QCOMPARE(input->panDriver() != nullptr, pan);
    if (pan)
        QCOMPARE(int(input->panDriver()->Mix()), levelMix);
    QCOMPARE(input->preDriver() != nullptr, pre);
    if (pre)
        QCOMPARE(int(input->preDriver()->Mix()), levelMix);
    // The same mix again: the same kind of drivers, new objects.
    QPointer<cParamDriver> again = input->assignDriver();
    // Selecting the current mix again is no shortcut: the assign driver is replaced all the same,
    // so it has to be fetched anew after every selection.
    m.SetSelectedMix(mixStrip);
    QVERIFY(again.isNull());
    QVERIFY(input->assignDriver());
}

void tst_Channel::busStripsShowTheirMasterLevel_data()
{
    QTest::addColumn<int>("strip");
    QTest::addColumn<int>("mix"); // -1: none
    QTest::newRow("aux on aux") << 89 << 88;
    QTest::newRow("aux on main") << 89 << 104;
    QTest::newRow("aux on FX send") << 89 << 107;
    QTest::newRow("group on group") << 72 << 73;
    QTest::newRow("main on aux") << 104 << 88;
    QTest::newRow("matrix, no mix") << 115 << -1;
    QTest::newRow("FX send, no mix") << 107 << -1;
    QTest::newRow("matrix on aux") << 116 << 88;
}

// For these strips the fader is the bus's own master level, on mix 32, whichever mix is selected
// and even with none. They have no send to switch, so assign, pre and pan stay null.
void tst_Channel::busStripsShowTheirMasterLevel()
{
    QFETCH(int, strip);
    QFETCH(int, mix);
    cOfflineChannels o;
    cAudioChannel* channel = Audio(o, strip);
    {
        // The strip is rebound directly, without going through the manager's selection, so the
        // test takes the system lock itself. The inner block gives it back before the checks.
        cBrioSystemLocker lock;
        channel->UpdateMixDrivers(mix < 0 ? nullptr : Audio(o, mix));
    }
    QVERIFY(channel->faderDriver());
    QCOMPARE(int(channel->faderDriver()->Mix()), 32);
    QVERIFY(channel->faderDriver()->IsEnabled());
    QVERIFY(!channel->assignDriver());
    QVERIFY(!channel->preDriver());
    QVERIFY(!channel->panDriver());
}

// An input strip is no mix, so it serves as the unhandled case. The input must then lose its send
// drivers and have its fader disabled, not keep controlling the mix it had before.
void tst_Channel::unhandledMixLeavesNoSendDrivers()
{
    cOfflineChannels o;
    cAudioChannel* input = Audio(o, 3);
    QPointer<cParamDriver> faderValue = input->faderValueDriver();
    // Noted before the failing call, as the value to compare with afterwards.
    const UBYTE boundMix = faderValue->Mix();
    // Has to exist before the call whose log line it is to count.
    LogCapture cap;
    {
        cBrioSystemLocker lock;
        input->UpdateMixDrivers(Audio(o, 7));
    }
    QCOMPARE(cap.count("cInputChannel::StripConfig - Unhandled Mix Type:0"), 1);
    QVERIFY(!input->assignDriver() && !input->preDriver() && !input->panDriver());
    // The fader driver is still there but disabled, so a user of the strip has to ask IsEnabled()
    // and not only test the pointer.
    QVERIFY(!input->faderDriver()->IsEnabled());
    // The level text keeps its binding.
    QCOMPARE(input->faderValueDriver(), faderValue.data());
    QCOMPARE(input->faderValueDriver()->Mix(), boundMix);
    QVERIFY(input->faderValueDriver()->IsEnabled());

    // No mix at all: the same, without a log line.
    LogCapture none;
    // The spacer stands for "no mix". Unlike the input strip above it is an expected choice, hence
    // no log line.
    o.Manager().SetSelectedMix(o.Manager().spacerChannel());
    QCOMPARE(none.count(), 0);
    QVERIFY(!input->assignDriver());
    QVERIFY(!input->faderDriver()->IsEnabled());
}

void tst_Channel::displayStrings_data()
{
    QTest::addColumn<int>("pan");
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("panText");
    QTest::addColumn<QString>("levelText");
    // Pan runs from 0 to 74 with the centre at 37, and the text gives the distance from there: 0
    // reads "L 37" and 40 reads "R 3". Level 0 is fully off and reads "-Inf", not a number of
    // decibels.
    QTest::newRow("hard left, off") << 0 << 0 << "L 37"
                                    << "-Inf";
    QTest::newRow("centre, 0 dB") << 37 << 0x8000 << "0"
                                  << "0.0dB";
    // A level has 256 steps to the decibel around 0x8000. 0xA80 is 2688, and 2688 / 256 = 10.5
    // below zero; 0x8600 in the last row is 1536 steps above, which is 6 dB.
    QTest::newRow("hard right, -10.5 dB") << 74 << 0x8000 - 0xA80 << "R 37"
                                          << "-10.5dB";
    QTest::newRow("a little right, +6 dB") << 40 << 0x8600 << "R 3"
                                           << "6.0dB";
}

void tst_Channel::displayStrings()
{
    QFETCH(int, pan);
    QFETCH(int, level);
    QFETCH(QString, panText);
    QFETCH(QString, levelText);
    cOfflineChannels o;
    cAudioChannel* input = Audio(o, 0); // on the main LR: level and pan on mix 32
    QSignalSpy panChanged(input, &cAudioChannel::panValueStringChanged);
    QSignalSpy levelChanged(input, &cAudioChannel::faderValueStringChanged);
    // The value takes the whole way of a user's change: sent as a message, answered by the offline
    // responders and taken up by the strip's drivers. That is why the texts are waited for.
    o.Send(DEST_MIXER, 16, 0, 32, UWORD(pan));
    o.Send(DEST_MIXER, 14, 0, 32, UWORD(level));
    QTRY_COMPARE(input->panValueString(), panText);
    QTRY_COMPARE(input->faderValueString(), levelText);
    QCOMPARE(input->property("panValueString").toString(), panText);
    Q_UNUSED(panChanged);
    Q_UNUSED(levelChanged);
    // The DCA level text reads the same way.
    auto* dca = qobject_cast<cDCAChannel*>(o.Manager().GetChannel(2, cChannel::DCA));
    // The DCA is addressed by its own index in the channel byte, 2 here to match the strip fetched
    // above; the mix byte is 0.
    o.Send(DEST_MIXER, 30, 2, 0, UWORD(level));
    QTRY_COMPARE(dca->faderValueString(), levelText);
}

void tst_Channel::capabilities()
{
    cOfflineChannels o;
    cChannelManager& m = o.Manager();
    cAudioChannel* input = Audio(o, 0);
    QCOMPARE(input->delayMax(), 0.3413f);
    QCOMPARE(Audio(o, 88)->delayMax(), 0.6826f);
    QCOMPARE(m.mainLRChannel()->delayMax(), 0.6826f);
    // Floats are compared with a relative tolerance, which leaves no room at zero: the FX return
    // must give exactly 0.
    QCOMPARE(Audio(o, 64)->delayMax(), 0.0f);
    QVERIFY(input->hasGate() && input->hasHPF() && input->hasPreamp() && input->canName() && input->canColor());
    QVERIFY(input->gateInDriver() && input->compInDriver() && input->gateGRMeterDriver() && input->compGRMeterDriver());
    QVERIFY(!Audio(o, 64)->hasPreamp());
    QVERIFY(!Audio(o, 64)->compInDriver());
    // An aux has a compressor but no gate, so its gate driver is null; users of a strip must test
    // each driver for itself.
    QVERIFY(Audio(o, 88)->compInDriver() && !Audio(o, 88)->gateInDriver());
    QCOMPARE(int(Audio(o, 107)->meterDriver()->MeterPoint()), int(cMeteringDriverBase::METER_POINT_FX_SEND_CHANNEL));
    // An FX send has both side meters from the start, without setStereo().
    QVERIFY(Audio(o, 107)->leftMeterDriver() && Audio(o, 107)->rightMeterDriver());
    cChannel* muteGroup = m.GetChannel(0, cChannel::MUTEGROUP);
    QVERIFY(muteGroup->canName() && !muteGroup->canColor());
    // A mute group's colours are fixed, which fits canColor() being false for it.
    QCOMPARE(muteGroup->channelColor(), QColor(255, 0, 0));
    QCOMPARE(muteGroup->darkerChannelColor(), QColor(101, 12, 40));
    QVERIFY(m.GetChannel(0, cChannel::DCA)->hasFader() && m.GetChannel(0, cChannel::MIDI)->hasFader());
    QVERIFY(!muteGroup->hasFader());
    QVERIFY(m.GetChannel(1, cChannel::MUTEGROUP_ARRAY)->isArray());
    QCOMPARE(m.GetChannel(1, cChannel::MUTEGROUP_ARRAY)->property("startIndex").toInt(), 4);
    auto* array = qobject_cast<cArrayChannel*>(m.GetChannel(1, cChannel::MUTEGROUP_ARRAY));
    QCOMPARE(array->channels()->count(), 4);
    // The array holds the manager's own mute group strips, not copies, so a change to one shows in
    // both places. Array 1 starts at index 4, the fifth mute group.
    QCOMPARE(array->channels()->at(0), m.GetChannel(4, cChannel::MUTEGROUP));
    QSignalSpy group(input, &cChannel::monitorGroupChanged);
    input->setMonitorGroup(2);
    input->setMonitorGroup(2);
    // Unlike the setters for selected or valid, this one signals even when the value stays the
    // same, so two equal calls count two.
    QCOMPARE(group.count(), 2);
    QVERIFY(m.unusedChannel()->uiChannelType() == cChannel::UNUSED && !m.unusedChannel()->isAudioChannel());
    QCOMPARE(m.unusedChannel()->channelIndex(), 63);
}

void tst_Channel::stripRowsAndMenu_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("controls");
    // Rows, in the order of the letters: mute, select, on/pre, pan, PAFL.
    QTest::addColumn<QString>("rows");
    QTest::addColumn<bool>("selectable");
    QTest::addColumn<bool>("threeLines");
    // -1 means that the strip has no type for copy, paste and reset.
    QTest::addColumn<int>("cprType");
    // Lists are compared element by element, so the order of the permissions counts too.
    QTest::addColumn<QList<int>>("permissions");
    using P = cQtUserPermissionManager;
    const QList<int> inputGroup{P::USER_PERMISSION_INPUT_GRP_PROCESSING, P::USER_PERMISSION_INPUT_GRP_EQ,
        P::USER_PERMISSION_INPUT_GRP_PREAMP};
    const QList<int> mix{P::USER_PERMISSION_MIX_PROCESSING, P::USER_PERMISSION_MIX_EQ, P::USER_PERMISSION_MIX_PREAMP};
    const int standard = cChannel::STRIP_CONTROLS_STANDARD;
    // Each letter has its fixed place and "-" marks a row that is absent: "m-opP" has mute,
    // on/pre, pan and PAFL but no select row.
    QTest::newRow("INPUT") << int(cChannel::INPUT) << standard << "m-opP" << true << false
                           << int(CPR_TYPE_IPCHANNEL) << inputGroup;
    // A group mixes the two kinds: it copies and pastes as a mix channel but asks for the input
    // and group permissions.
    QTest::newRow("GROUP") << int(cChannel::GROUP) << standard << "m-opP" << true << false
                           << int(CPR_TYPE_MIXCHANNEL) << inputGroup;
    QTest::newRow("FX_RETURN") << int(cChannel::FX_RETURN) << standard << "m-opP" << true << false
                               << int(CPR_TYPE_IPCHANNEL) << QList<int>{P::USER_PERMISSION_FX_PARAMS};
    QTest::newRow("AUX") << int(cChannel::AUX) << standard << "m---P" << true << false << int(CPR_TYPE_MIXCHANNEL) << mix;
    QTest::newRow("MATRIX") << int(cChannel::MATRIX) << standard << "m---P" << true << false
                            << int(CPR_TYPE_MIXCHANNEL) << mix;
    QTest::newRow("MAIN_LR") << int(cChannel::MAIN_LR) << standard << "m---P" << true << false
                             << int(CPR_TYPE_MIXCHANNEL) << mix;
    QTest::newRow("FX_SEND") << int(cChannel::FX_SEND) << standard << "m---P" << true << false << -1 << QList<int>();
    QTest::newRow("DCA") << int(cChannel::DCA) << standard << "m---P" << true << false << int(CPR_TYPE_DCA_ASSIGN)
                         << QList<int>();
    // MIDI is the only type here with a select row.
    QTest::newRow("MIDI") << int(cChannel::MIDI) << standard << "ms--P" << true << false << -1 << QList<int>();
    QTest::newRow("MUTEGROUP") << int(cChannel::MUTEGROUP) << standard << "m----" << true << true << -1 << QList<int>();
    // The array strips show none of the standard rows; their own kind of controls, named in the
    // second column, takes the place of these.
    QTest::newRow("MUTEGROUP_ARRAY") << int(cChannel::MUTEGROUP_ARRAY) << int(cChannel::STRIP_CONTROLS_MUTE_ARRAY)
                                     << "-----" << false << true << -1 << QList<int>();
    QTest::newRow("SOFTKEY") << int(cChannel::SOFTKEY) << int(cChannel::STRIP_CONTROLS_SOFT_KEY) << "-----" << true
                             << true << -1 << QList<int>();
    QTest::newRow("SOFTKEY_ARRAY") << int(cChannel::SOFTKEY_ARRAY) << int(cChannel::STRIP_CONTROLS_SOFT_KEY_ARRAY)
                                   << "-----" << true << true << -1 << QList<int>();
    QTest::newRow("SOFTROTARY") << int(cChannel::SOFTROTARY) << int(cChannel::STRIP_CONTROLS_SOFT_ROTARY) << "-----"
                                << false << false << -1 << QList<int>();
    QTest::newRow("SPACER") << int(cChannel::SPACER) << standard << "-----" << true << false << -1 << QList<int>();
    QTest::newRow("UNUSED") << int(cChannel::UNUSED) << standard << "-----" << false << false << -1 << QList<int>();
}

// What a strip shows for its channel, read as its QML strip reads it.
void tst_Channel::stripRowsAndMenu()
{
    QFETCH(int, type);
    QFETCH(int, controls);
    QFETCH(QString, rows);
    QFETCH(bool, selectable);
    QFETCH(bool, threeLines);
    QFETCH(int, cprType);
    QFETCH(QList<int>, permissions);
    // A bare channel without a manager is enough, because all of these answers depend on the type
    // alone. Number 3 and the type name "Ch" make the "Ch3" expected in the menu title.
    cChannel channel(nullptr, 0, 3, cChannel::eUIChannelType(type), "Ch");
    QCOMPARE(channel.property("stripControls").toInt(), controls);
    QString shown;
    // The letters must be added in the order used by the rows column, since the two texts are
    // compared as a whole.
    shown += channel.property("hasMuteRow").toBool() ? 'm' : '-';
    shown += channel.property("hasSelectRow").toBool() ? 's' : '-';
    shown += channel.property("hasOnPreRow").toBool() ? 'o' : '-';
    shown += channel.property("hasPanRow").toBool() ? 'p' : '-';
    shown += channel.property("hasPaflRow").toBool() ? 'P' : '-';
    QCOMPARE(shown, rows);
    QCOMPARE(channel.property("isSelectable").toBool(), selectable);
    QCOMPARE(channel.property("hasThreeLineName").toBool(), threeLines);
    QCOMPARE(channel.property("isSpacer").toBool(), type == cChannel::SPACER);
    QCOMPARE(channel.property("isPlaceholder").toBool(), type == cChannel::UNUSED);
    QCOMPARE(channel.property("hasMonitorFader").toBool(), type == cChannel::MAIN_LR);
    QCOMPARE(channel.property("usesMidiScale").toBool(), type == cChannel::MIDI);
    QCOMPARE(channel.property("tintsSendStrips").toBool(), type != cChannel::MAIN_LR && type != cChannel::GROUP);
    QCOMPARE(channel.property("copyPasteResetType").toInt(), cprType);
    QCOMPARE(channel.property("stripPermissions").value<QList<int>>(), permissions);
    QVERIFY(!channel.property("ghosted").toBool());
    QCOMPARE(channel.property("optionsMenuTitle").toString(),
        QString(type == cChannel::DCA ? "Assignments Ch3" : "Processing Ch3"));
    // Once the strip has a name, the title uses it in place of type and number: "Processing Ch3"
    // becomes "Processing Vox".
    channel.setChannelName("Vox");
    QCOMPARE(channel.optionsMenuTitle(), QString(type == cChannel::DCA ? "Assignments Vox" : "Processing Vox"));
}

void tst_Channel::fxReturnGhostedWhileItsUnitIsUnused()
{
    cOfflineChannels o;
    // Strips 64 and 107 are the return and the send of FX 1. Both are cFXChannel, so the
    // difference checked below lies in the channel type and not in the class.
    auto* fxReturn = qobject_cast<cFXChannel*>(Audio(o, 64));
    auto* fxSend = qobject_cast<cFXChannel*>(Audio(o, 107));
    QVERIFY(fxReturn && fxSend);
    QSignalSpy ghosted(fxReturn, &cChannel::ghostedChanged);
    QVERIFY(!fxReturn->ghosted());
    // Ghosted is derived from this flag, and each change of the flag gives one ghostedChanged, so
    // a strip on screen follows without asking again.
    fxReturn->setStripIsVisible(false);
    QVERIFY(fxReturn->ghosted());
    QCOMPARE(ghosted.count(), 1);
    fxReturn->setStripIsVisible(true);
    QVERIFY(!fxReturn->ghosted());
    QCOMPARE(ghosted.count(), 2);
    // A send of an unused unit is not drawn ghosted.
    fxSend->setStripIsVisible(false);
    QVERIFY(!fxSend->ghosted());
}

// No window or font is needed, so a plain core application will do; it still runs the event
// processing that QTRY_COMPARE waits on.
QTEST_GUILESS_MAIN(tst_Channel)
#include "tst_channel.moc"
