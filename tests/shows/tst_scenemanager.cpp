#include "shows/SceneManager.h"
#include "state/Scene.h"

#include "LogCapture.h"

#include <QTest>

#include <memory>

class tst_SceneManager : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void templatesLoadFromResources_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("TZ-S") << QStringLiteral("TZS.DAT");
        QTest::newRow("TZ-M") << QStringLiteral("TZM.DAT");
        QTest::newRow("TZ-L") << QStringLiteral("TZL.DAT");
        QTest::newRow("TZ-X") << QStringLiteral("TZX.DAT");
    }
    void templatesLoadFromResources()
    {
        QFETCH(QString, name);
        auto scene = std::make_unique<cScene>();
        LogCapture log;
        QVERIFY(cSceneManager::InitSceneFromResource(scene.get(), name));
        QVERIFY(scene->IsValid());
        QCOMPARE(scene->State().stateMarker, ULONG(181));
        QVERIFY(scene->CheckImageCRC());
        QCOMPARE(log.count(), 0);
    }

    void missingResourceIsRefused()
    {
        auto scene = std::make_unique<cScene>();
        LogCapture log;
        QVERIFY(!cSceneManager::InitSceneFromResource(scene.get(), QStringLiteral("NOPE.DAT")));
        QVERIFY(!scene->IsValid());
        QCOMPARE(log.count(QStringLiteral("InitSceneFromResource - cannot open :/NOPE.DAT")), 1);
        QVERIFY(!cSceneManager::InitSceneFromResource(nullptr, QStringLiteral("TZL.DAT")));
    }
};

QTEST_GUILESS_MAIN(tst_SceneManager)
#include "tst_scenemanager.moc"
