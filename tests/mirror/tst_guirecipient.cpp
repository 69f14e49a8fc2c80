/*
 * Checks that a GUI recipient passes a parameter message on to its subscribers, leaves the state
 * byte for byte as it was and ignores a message of another type.
 */
#include "mirror/surface/GUIRecipient.h"

#include "MirrorTestSystem.h"
#include "ParamMessages.h"
#include "Probe.h"

#include <QTest>

#include <cstring>

class tst_GUIRecipient : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Every parameter message reaches its subscribers and leaves the state as it was.
    void informsAndStoresNothing()
    {
        cMirrorTestSystem system;
        auto* gui = system.Install<cGUIRecipient>(DEST_GUI);
        const sNVData before = system.State();
        cProbe probe;
        cProbe other;
        system.AddToInformListAt(&probe, DEST_GUI, 48, 0);
        system.AddToInformListAt(&other, DEST_GUI, 12, 0);
        // The message carries 7 in the channel byte, yet the subscriber registered at index 0 is
        // informed.
        ProcessingTest::Receive(system, DEST_GUI, 48, 7, 3, 0x1234);
        QCOMPARE(probe.received, 1);
        QCOMPARE(other.received, 0);
        QVERIFY(std::memcmp(&before, &system.State(), sizeof before) == 0);
        QVERIFY(gui->SetNVValueForParam(1, 0, 0, 30, nullptr));
        QCOMPARE(gui->GetNVValueForParam(0, 0, 48, nullptr), ULONG(0));
        QVERIFY(!gui->IsLowDataParam(12));

        cBrioMessage meter(7, Ov_MT_INPUT_METERS);
        // The meter message goes straight to the recipient, and the count staying at 1 shows that
        // it does not reach the probe.
        gui->EntrypointMessage(meter, nullptr);
        QCOMPARE(probe.received, 1);
        system.RemoveFromInformListAt(&probe, DEST_GUI, 48, 0);
        system.RemoveFromInformListAt(&other, DEST_GUI, 12, 0);
    }
};

QTEST_GUILESS_MAIN(tst_GUIRecipient)
#include "tst_guirecipient.moc"
