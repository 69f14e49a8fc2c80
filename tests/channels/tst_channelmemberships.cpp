/*
 * Builds a cChannelManager on top of a mirror test system and checks the membership and gang
 * drivers that its strips expose. Each test starts from cleared channel state with one bit seeded.
 * Parameter messages then go in through mSystem, the recipient for that destination updates the
 * shared state, and the strips' drivers are read back in C++, as properties or from QML. The
 * manager has to be built after the state is seeded and torn down before the system it listens to.
 */
#include "channels/ChannelManager.h"
#include "channels/strips/InputChannel.h"
#include "channels/strips/MixChannel.h"
#include "core/protocol/BrioProtocol.h"
#include "mirror/mixing/GangManagerRecipient.h"
#include "mirror/mixing/MixerRecipient.h"
#include "support/MirrorTestSystem.h"
#include "support/ParamMessages.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>

#include <memory>

// Every audio strip owns its DCA and mute-group membership drivers, every input its
// gang index driver, and they follow the state for the strip's own channel.
class tst_ChannelMemberships : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        mSystem = std::make_unique<cMirrorTestSystem>();
        mSystem->Install<cMixerRecipient>(DEST_MIXER);
        mSystem->Install<cGangManagerRecipient>(DEST_GANG_MANAGER);
        // Memberships start from a known baseline, so a bit seen later comes from the seed below
        // or from a message sent by the test.
        for (sNVChannel& channel : mSystem->State().channels) {
            channel.dcaAssign = 0;
            channel.muteGroupAssign = 0;
            channel.gangIndex = kNVNoGang;
        }
        // Channel 104 is the main LR strip. Seeding it before the manager exists lets a test show
        // that a driver picks up state already present at construction, without a message.
        mSystem->State().channels[104].dcaAssign = 0x10;
        mManager = std::make_unique<cChannelManager>(mSystem->BoxInfo(), nullptr);
    }
    void cleanup()
    {
        // The strips' drivers are registered with the system, so the manager has to go while the
        // system is still alive.
        mManager.reset();
        mSystem.reset();
    }

    void everyAudioStripOwnsItsMemberships()
    {
        QList<cAudioChannel*> strips;
        for (auto* list : {mManager->inputChannels(), mManager->mixChannels(), mManager->groupChannels(),
                 mManager->matrixChannels(), mManager->fxChannels(), mManager->mainLRChannels()}) {
            for (cChannel* channel : list->toList())
                strips.append(qobject_cast<cAudioChannel*>(channel));
        }
        // The placeholder strip is in none of the channel lists and has to be added by hand to be
        // covered.
        strips.append(mManager->unusedChannel());
        // Inputs, auxes, groups, matrices, 8 FX returns and 4 sends, main LR, the placeholder.
        QCOMPARE(strips.size(), 48 + 12 + 12 + 6 + 12 + 1 + 1);
        for (cAudioChannel* strip : strips) {
            // The cast above gives null for a strip that is not an audio channel, so this stops
            // the test before the pointer is used.
            QVERIFY(strip);
            cQtMuteGroupBfAssignDriver* dca = strip->dcaBfAssignDriver();
            cQtMuteGroupBfAssignDriver* mute = strip->muteGroupBfAssignDriver();
            // The property has to hand out the same driver object as the getter, because QML
            // reaches the driver only through the property.
            QCOMPARE(strip->property("dcaBfAssignDriver").value<QObject*>(), dca);
            QCOMPARE(strip->property("muteGroupBfAssignDriver").value<QObject*>(), mute);
            // These are the parameter numbers the join messages in this class use: 29 for DCA and
            // 27 for mute groups.
            QCOMPARE(dca->Param(), UBYTE(29));
            QCOMPARE(mute->Param(), UBYTE(27));
            QCOMPARE(int(dca->Channel()), strip->channelIndex());
            QCOMPARE(int(mute->Channel()), strip->channelIndex());
        }
        // No message has been sent yet, so 0x10 can only come from the state seeded in init().
        QCOMPARE(mManager->mainLRChannel()->dcaBfAssignDriver()->value(), UWORD(0x10));
        // Channel 72 joins group 6. The driver holds one bit per group, so the expected value is 1
        // << 6 = 0x40, and neighbour 73 has to stay at 0.
        cBrioMessage join = ProcessingTest::ParamMessage(DEST_MIXER, 27, 72, 6, 1);
        mSystem->SendLocalMessage(join, nullptr);
        QCOMPARE(mManager->GetAudioChannel(72)->muteGroupBfAssignDriver()->value(), UWORD(0x40));
        QCOMPARE(mManager->GetAudioChannel(73)->muteGroupBfAssignDriver()->value(), UWORD(0));
    }

    void inputsShowTheirGang()
    {
        auto* input = qobject_cast<cInputChannel*>(mManager->GetAudioChannel(3));
        QVERIFY(input);
        // 255 is what a strip reports for the kNVNoGang written in init().
        QCOMPARE(input->property("gangIndex").toInt(), 255);
        QSignalSpy changed(input, &cInputChannel::gangIndexChanged);
        sGangSettings gang {};
        gang.memberCount = 2;
        // Zero is a valid channel index, so the unused slots get the explicit no-member mark
        // instead of the zeros left by the initialiser.
        std::fill(std::begin(gang.members), std::end(gang.members), kGangNoMember);
        gang.members[0] = 3;
        gang.members[1] = 9;
        cBrioMessage message = ProcessingTest::ParamMessage(DEST_GANG_MANAGER, PARAM_GANG_SETTINGS, 6, 0, 0, 27);
        // The gang record goes straight behind the parameter header, so the message needs room for
        // both.
        cGangManagerRecipient::SerialiseGangSettings(gang, message.GetData() + kParamMessageLength);
        mSystem->SendLocalMessage(message, nullptr);
        QCOMPARE(input->gangIndex(), 6);
        // Strip 3 goes from 255 to 6 in one step. Strip 9, the other member, follows too, while
        // strip 4 is not listed and keeps 255.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(qobject_cast<cInputChannel*>(mManager->GetAudioChannel(9))->gangIndex(), 6);
        QCOMPARE(qobject_cast<cInputChannel*>(mManager->GetAudioChannel(4))->gangIndex(), 255);
    }

    // What a routing page does: read a membership and toggle one group.
    void qmlTogglesAGroup()
    {
        QQmlEngine engine;
        // The context property has to be set before create(), since the binding on dcas is
        // evaluated while the object is being built.
        engine.rootContext()->setContextProperty("strip", mManager->GetAudioChannel(12));
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQml 2.15
            QtObject {
                property int dcas: strip.dcaBfAssignDriver.value
                function toggle(n) {
                    strip.dcaBfAssignDriver.setAssignState(!(dcas & (1 << n)), n)
                }
            })",
            QUrl());
        // The caller owns the created object. Declared after the engine, it is destroyed before
        // it.
        std::unique_ptr<QObject> page(component.create());
        QVERIFY2(page, qPrintable(component.errorString()));
        // Untyped QML function parameters arrive as QVariant, so the argument has to be passed as
        // one. Group 3 is bit 1 << 3 = 0x08. The second call clears it only because the binding
        // has refreshed dcas in between.
        QMetaObject::invokeMethod(page.get(), "toggle", Q_ARG(QVariant, 3));
        QCOMPARE(page->property("dcas").toInt(), 0x08);
        QMetaObject::invokeMethod(page.get(), "toggle", Q_ARG(QVariant, 3));
        QCOMPARE(page->property("dcas").toInt(), 0);
    }

    // The channels take their drivers off the inform lists when they go.
    void destroyedStripsHearNothing()
    {
        // With the strips gone, the message must still reach the mixer recipient: group 1 on
        // channel 5 sets 1 << 1 = 0x02 in the state. The later reset in cleanup() then acts on an
        // empty pointer.
        mManager.reset();
        cBrioMessage join = ProcessingTest::ParamMessage(DEST_MIXER, 29, 5, 1, 1);
        mSystem->SendLocalMessage(join, nullptr);
        QCOMPARE(mSystem->State().channels[5].dcaAssign, ULONG(0x02));
    }

private:
    // Declared before the manager, so the system is also destroyed after it if cleanup() does not
    // run.
    std::unique_ptr<cMirrorTestSystem> mSystem;
    std::unique_ptr<cChannelManager> mManager;
};

QTEST_GUILESS_MAIN(tst_ChannelMemberships)
#include "tst_channelmemberships.moc"
