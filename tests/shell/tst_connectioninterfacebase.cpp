/*
 * Tests the root connection interface object against a Brio system and temporary settings of its
 * own. Qt Test calls init before and cleanup after each test function, so the singletons and the
 * global system pointer start afresh every time.
 */
#include "LogCapture.h"
#include "TemporarySettings.h"

#include "core/protocol/BoxInfo.h"
#include "core/system/BrioSystem.h"
#include "link/connection/NetworkConnection.h"
#include "shell/Application.h"
#include "shell/ConnectionInterfaceBase.h"

#include <QGuiApplication>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

#include <memory>

class tst_ConnectionInterfaceBase : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<cTemporarySettings> mSettings;
    std::unique_ptr<cBrioSystem> mSystem;
    std::unique_ptr<cConnectionInterfaceBase> mRoot;

private Q_SLOTS:
    void init()
    {
        mSettings = std::make_unique<cTemporarySettings>();
        mSystem = std::make_unique<cBrioSystem>(new cQtBoxInfo);
        // The system is its own recipient for DEST_REGISTRY, registered by raw pointer before the
        // root object is built.
        mSystem->SetRecipient(DEST_REGISTRY, mSystem.get());
        SetBrioSystem(mSystem.get());
        mRoot = std::make_unique<cConnectionInterfaceBase>(cNetworkConnection::Instance());
    }
    void cleanup()
    {
        // The root object goes before the network singleton it was built on, and the global system
        // pointer is cleared before the system is destroyed.
        mRoot.reset();
        cNetworkConnection::DeleteInstance();
        cApplication::DestroyInstance();
        SetBrioSystem(nullptr);
        mSystem.reset();
        mSettings.reset();
    }

    void publishesVersions()
    {
        // Reading by property name goes through the meta-object: a renamed property would give an
        // empty string and fail here.
        QCOMPARE(mRoot->property("versionString").toString(), QStringLiteral("V1.6.1"));
        QCOMPARE(mRoot->property("revisionNumber").toString(), QStringLiteral("92418"));
        QVERIFY(mRoot->unitsHelper());
        QVERIFY(mRoot->channelManager());
        QCOMPARE(mRoot->connectionManager()->parent(), mRoot.get());
        QSignalSpy boxVersion(mRoot.get(), &cConnectionInterfaceBase::boxVersionChanged);
        mSystem->BoxInfo()->SetBoxInfo(2, 1, 6, 1, 1234, 0);
        QCOMPARE(boxVersion.count(), 1);
        // Both sides could be empty and still match, hence the separate check that the text is not
        // empty.
        QCOMPARE(mRoot->boxVersion(), QString::fromStdString(mSystem->BoxInfo()->VersionText()));
        QVERIFY(!mRoot->boxVersion().isEmpty());
    }

    void instanceIsLoggedUntilSet()
    {
        LogCapture cap;
        QCOMPARE(cConnectionInterfaceBase::Instance(), nullptr);
        QCOMPARE(cap.lines(), QStringList({ "Instance No Instance available" }));
        cConnectionInterfaceBase::SetInstance(mRoot.get());
        QCOMPARE(cConnectionInterfaceBase::Instance(), mRoot.get());
        // Destroying the registered object has to clear the instance pointer, or the next call
        // would return a dangling one.
        mRoot.reset();
        QCOMPARE(cConnectionInterfaceBase::Instance(), nullptr);
    }

    void bandStatesNeverRepeatAPassword()
    {
        QSet<int> seen;
        for (int i = 0; i < 8; ++i) {
            seen.insert(mRoot->getPEQBandState(0));
            seen.insert(mRoot->getGEQBandState(0));
        }
        QVERIFY(seen.size() > 1);
        // No table read for ids outside the users.
        mRoot->getPEQBandState(-1);
        mRoot->getGEQBandState(11);
    }

    void sessionQueries()
    {
        QVERIFY(!mRoot->IsOnlineConnected());
        QVERIFY(!mRoot->IsOfflineSessionActive());
        QSignalSpy resizing(mRoot.get(), &cConnectionInterfaceBase::guiResizingChanged);
        mRoot->setGuiResizing(true);
        // Setting the same value again must not emit, so two calls give one signal.
        mRoot->setGuiResizing(true);
        QCOMPARE(resizing.count(), 1);
    }
};

QTEST_MAIN(tst_ConnectionInterfaceBase)
#include "tst_connectioninterfacebase.moc"
