/*
 * Checks how a box identity is stored, turned into version text and matched to a model record. The
 * cases write through SetBoxInfo() and read back through the getters; an id without a record of
 * its own is stored as 3. The Qt variant does the same and adds a signal for each call, sent once
 * the new values can be read.
 */
#include "core/protocol/BoxInfo.h"

#include <QSignalSpy>
#include <QTest>

#include <cstring>

class tst_BoxInfo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void newObjectIsTzlAtZero()
    {
        cBoxInfo info;
        QCOMPARE(int(info.GetBoxId()), 3);
        QCOMPARE(info.VersionText(), std::string("0.0.0"));
        QCOMPARE(info.GetModelInfo(), cBoxInfo::ModelInfoForBoxId(3));
    }

    void boxIdIsStored_data()
    {
        QTest::addColumn<int>("given");
        QTest::addColumn<int>("stored");
        for (int id : {1, 2, 3, 7})
            QTest::addRow("id %d", id) << id << id;
        // These ids have no record, so the fallback 3 is expected.
        for (int id : {0, 4, 5, 6, 8, 255})
            QTest::addRow("id %d", id) << id << 3;
    }
    void boxIdIsStored()
    {
        QFETCH(int, given);
        QFETCH(int, stored);
        cBoxInfo info;
        info.SetBoxInfo(UBYTE(given), 1, 2, 3, 4, 5);
        QCOMPARE(int(info.GetBoxId()), stored);
        QCOMPARE(info.GetModelInfo(), cBoxInfo::ModelInfoForBoxId(UBYTE(stored)));
        // The comparison above would also pass with two null pointers.
        QVERIFY(info.GetModelInfo() != nullptr);
        // The static lookup has no fallback: for 4 it returns null, although SetBoxInfo() stores 4
        // as 3. Callers passing an unchecked id must expect null.
        QCOMPARE(cBoxInfo::ModelInfoForBoxId(UBYTE(given)) != nullptr, given == stored);
    }

    void modelRecords_data()
    {
        QTest::addColumn<int>("boxId");
        QTest::addColumn<QByteArray>("record");
        // The length is given because the record holds a zero byte, at which a plain C string
        // would end.
        const QByteArray tzs("\x10\x06\x11\x08\x00\x30\x0C\x01\x06\x04\x08\x08\x08\x20\x0C", 15);
        QTest::newRow("TZ-S") << 1 << tzs;
        QTest::newRow("TZ-M") << 2 << QByteArray("\x18\x06\x19\x10\x04\x30\x0C\x01\x06\x04\x08\x08\x08\x20\x0E", 15);
        QTest::newRow("TZ-L") << 3 << QByteArray("\x20\x06\x21\x10\x08\x30\x0C\x01\x06\x04\x08\x08\x08\x20\x10", 15);
        QTest::newRow("TZ-X") << 7 << tzs;
    }
    void modelRecords()
    {
        QFETCH(int, boxId);
        QFETCH(QByteArray, record);
        const sModelInfo* info = cBoxInfo::ModelInfoForBoxId(UBYTE(boxId));
        QVERIFY(info);
        // Compares the raw memory of the struct, so an added field, a new order or padding fails
        // here. The size must stay 15 bytes.
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(info), sizeof(sModelInfo)), record);
        QCOMPARE(int(info->mLocalInputs), int(UBYTE(record[0])));
        QCOMPARE(int(info->mLocalOutputs), int(UBYTE(record[14])));
    }

    // Compares addresses, so a second record with equal bytes would not do.
    void tzxSharesTheTzsRecord() { QCOMPARE(cBoxInfo::ModelInfoForBoxId(7), cBoxInfo::ModelInfoForBoxId(1)); }

    void storesTheIdentity()
    {
        cBoxInfo info;
        info.SetBoxInfo(2, 1, 6, 1, 1234, 9);
        QCOMPARE(info.VersionText(), std::string("1.6.1"));
        QCOMPARE(int(info.GetBoxId()), 2);
        QCOMPARE(info.HWVersion(), 1);
        QCOMPARE(int(info.FeatureVersion()), 6);
        QCOMPARE(int(info.MaintenanceVersion()), 1);
        QCOMPARE(info.SvnRevision(), ULONG(1234));
        QCOMPARE(int(info.ExtraByte()), 9);
        // The first number is signed and the second is not: -2 keeps its sign and 255 must not
        // turn into -1.
        info.SetBoxInfo(1, -2, 255, 10, 0, 0);
        QCOMPARE(info.VersionText(), std::string("-2.255.10"));
    }

    void qtBoxInfoSignalsEachChange()
    {
        cQtBoxInfo info;
        QSignalSpy changed(&info, &cQtBoxInfo::BoxInfoChanged);
        QSignalSpy pending(&info, &cQtBoxInfo::PendingBoxInfoChanged);
        QCOMPARE(int(info.GetBoxId()), 3);
        info.SetBoxInfo(2, 1, 6, 1, 1234, 0);
        QCOMPARE(changed.count(), 1);
        // Identical values signal again, so a receiver can't take the signal as proof of a
        // difference.
        info.SetBoxInfo(2, 1, 6, 1, 1234, 0);
        QCOMPARE(changed.count(), 2);
        QCOMPARE(pending.count(), 0);
        info.PendingChanged();
        QCOMPARE(pending.count(), 1);
        QCOMPARE(changed.count(), 2);
    }

    // The signal comes after the mutex is released: a receiver may read the new identity.
    void receiverReadsTheNewIdentity()
    {
        cQtBoxInfo info;
        std::string seen;
        // Both objects live in one thread, so the lambda runs inside SetBoxInfo() and has filled
        // the string when that returns.
        connect(&info, &cQtBoxInfo::BoxInfoChanged, this, [&] { seen = info.VersionText(); });
        info.SetBoxInfo(3, 1, 6, 2, 0, 0);
        QCOMPARE(seen, std::string("1.6.2"));
    }
};

QTEST_GUILESS_MAIN(tst_BoxInfo)
#include "tst_boxinfo.moc"
