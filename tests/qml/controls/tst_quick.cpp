// Runs the Qt Quick tests tst_*.qml of this folder with the program's QML types
// registered, as the program itself has them.
#include "shell/QmlRegistration.h"
#include "shell/QtColorOverlayProvider.h"

#include <QCoreApplication>
#include <QObject>
#include <QQmlEngine>
#include <QtQuickTest>

class cQuickTestSetup : public QObject {
    Q_OBJECT

public Q_SLOTS:
    void applicationAvailable()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("Orvane"));
        QCoreApplication::setApplicationName(QStringLiteral("TZ-Stagio QML tests"));
    }

    void qmlEngineAvailable(QQmlEngine* engine)
    {
        registerQmlTypes();
        engine->addImageProvider(QStringLiteral("OvImageFX"), new QtColorOverlayProvider);
    }
};

QUICK_TEST_MAIN_WITH_SETUP(stagio_qml, cQuickTestSetup)
#include "tst_quick.moc"
