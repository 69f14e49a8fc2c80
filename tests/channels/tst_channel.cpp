#include "channels/Channel.h"
#include "channels/MainLRChannel.h"

#include <QSignalSpy>
#include <QTest>

class tst_Channel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void audioTypes_data();
    void audioTypes();
    void flagSettersSignalOnlyOnChange();
    void mainLRIdentity();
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
    auto* mainLR = new cMainLRChannel(&owner);
    QCOMPARE(mainLR->parent(), &owner);
    QCOMPARE(mainLR->uiChannelType(), cChannel::MAIN_LR);
    QCOMPARE(mainLR->channelIndex(), 104);
    QCOMPARE(mainLR->channelNumber(), 1);
    QCOMPARE(mainLR->channelTypeName(), QStringLiteral("MainLR"));
    QVERIFY(mainLR->isAudioChannel());
}

QTEST_GUILESS_MAIN(tst_Channel)
#include "tst_channel.moc"
