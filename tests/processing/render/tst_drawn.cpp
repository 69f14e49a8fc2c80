// Runs the Qt Quick tests tst_*_drawn.qml of this folder with the program's QML types
// registered, as the program has them, a probe of the colour-texture material and
// channels with real meters.
#include "ColorTextureProbe.h"
#include "GlDriverPin.h"
#include "MeterChannelsProbe.h"
#include "shell/registration/QmlRegistration.h"

#include <QCoreApplication>
#include <QObject>
#include <QQmlEngine>
#include <QtQuickTest>

class cDrawnTestSetup : public QObject {
    Q_OBJECT

public Q_SLOTS:
    void applicationAvailable()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("Orvane"));
        QCoreApplication::setApplicationName(QStringLiteral("TZ-Stagio drawn tests"));
    }

    void qmlEngineAvailable(QQmlEngine*)
    {
        registerQmlTypes();
        qmlRegisterType<cColorTextureProbe>("RenderTest", 1, 0, "ColorTextureProbe");
        qmlRegisterType<cMeterChannelsProbe>("RenderTest", 1, 0, "MeterChannelsProbe");
    }

    // What Mesa's driver holds stays reachable to the end (see GlDriverPin.h).
    void cleanupTestCase() { KeepGlDriversLoaded(); }
};

QUICK_TEST_MAIN_WITH_SETUP(stagio_drawn, cDrawnTestSetup)
#include "tst_drawn.moc"
