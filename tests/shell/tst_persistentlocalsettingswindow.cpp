/*
 * Checks how cPersistentLocalSettings reads, corrects, follows and stores the geometry and state
 * of a QWindow. main() sets up the offscreen desktop that the expected numbers depend on, and must
 * do so before the application object exists. Most tests store a geometry, make the settings, and
 * call restoreWindowState() before changing the window, as state changes are ignored until then.
 * Moves reach the getters through a single-shot timer or a direct ApplyGeometryChange(), and reach
 * the store when the settings object is destroyed, which is why several tests put it in an inner
 * scope.
 */
#include "TemporarySettings.h"
#include "shell/settings/PersistentLocalSettings.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <limits>
#include <memory>

// The settings against a plain window on an offscreen desktop of two screens: the
// primary 1920 x 1040 at the origin, a second 1280 x 1024 below it.
class tst_PersistentLocalSettingsWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void desktopIsAsConfigured();
    void keepOnScreen_data();
    void keepOnScreen();
    void storedGeometryIsMovedOntoThePrimaryScreen();
    void geometryOnAnyScreenStands();
    void minimisedRestoresAsNormal();
    void geometryIsStoredAsFiveBigEndianIntegers();
    void shortOrWrongTypedGeometryReadsZeros_data();
    void shortOrWrongTypedGeometryReadsZeros();
    void movesSettleAfterTheTimer();
    void maximisedMovesLeaveTheExitGeometry();
    void stateChangesBeforeRestoreAreIgnored();
    void settingsMadeBeforeAnyWindowFollowTheFirstOne();

private:
    cTemporarySettings mSettings;
};

namespace {

// Goes through Encoded(), the class's own format, so it cannot reveal a change of layout.
// geometryIsStoredAsFiveBigEndianIntegers() pins the bytes for that reason.
void StoreGeometry(int x, int y, int width, int height, int state)
{
    sWindowGeometry geometry;
    geometry.x = x;
    geometry.y = y;
    geometry.width = width;
    geometry.height = height;
    geometry.state = state;
    cTemporarySettings::Store("WindowGeometry", geometry.Encoded());
}

sWindowGeometry StoredGeometry()
{
    return sWindowGeometry::Decoded(cTemporarySettings::Value("WindowGeometry").toByteArray());
}

QTimer* GeometryTimer(cPersistentLocalSettings& settings)
{
    // An empty name matches any child, so this returns a direct QTimer child whatever it is
    // called. A second timer directly under the settings could be returned instead.
    return settings.findChild<QTimer*>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace

void tst_PersistentLocalSettingsWindow::init()
{
    cTemporarySettings::Clear();
}

void tst_PersistentLocalSettingsWindow::desktopIsAsConfigured()
{
    // Fails early if the platform did not take the configuration, since the positions expected in
    // the other tests are worked out from these sizes.
    QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry(), QRect(0, 0, 1920, 1040));
    QCOMPARE(QGuiApplication::screens().size(), 2);
}

void tst_PersistentLocalSettingsWindow::keepOnScreen_data()
{
    // x, y, width, height
    QTest::addColumn<QList<int>>("stored");
    QTest::addColumn<QList<int>>("expected");
    using L = QList<int>;
    // The width is cut to 1920 first; only x = 0 then fits it. The y of 300 already fits and
    // stays.
    QTest::newRow("right of every screen") << L {2500, 300, 2400, 900} << L {0, 300, 1920, 900};
    // The right edge is at -500 + 600 = 100, so the top-right corner is visible and the geometry
    // is kept, negative x included.
    QTest::newRow("top-right corner on screen") << L {-500, 10, 600, 400} << L {-500, 10, 600, 400};
    QTest::newRow("left and above") << L {-3000, -50, 800, 600} << L {0, 0, 800, 600};
    // y becomes 1040 - 600 = 440, the lowest position that shows the full height, while x is left
    // alone.
    QTest::newRow("below every screen") << L {100, 5000, 800, 600} << L {100, 440, 800, 600};
    QTest::newRow("taller than the area") << L {100, 5000, 800, 3000} << L {100, 0, 800, 1040};
    const int big = std::numeric_limits<int>::max();
    const int small = std::numeric_limits<int>::min();
    // The sum of x and width is beyond the range of int here, so the calculation has to cope with
    // that and still end at the full area.
    QTest::newRow("extreme values") << L {big, big, big, big} << L {0, 0, 1920, 1040};
    QTest::newRow("extreme negative size") << L {big, big, small, small} << L {big, big, small, small};
}

void tst_PersistentLocalSettingsWindow::keepOnScreen()
{
    QFETCH(QList<int>, stored);
    QFETCH(QList<int>, expected);
    sWindowGeometry geometry;
    geometry.x = stored[0];
    geometry.y = stored[1];
    geometry.width = stored[2];
    geometry.height = stored[3];
    // The first argument lists the areas on which a corner counts as visible, the second is the
    // area to move onto. Only one screen is passed, whatever the desktop has.
    geometry.KeepOnScreen({QRect(0, 0, 1920, 1040)}, QRect(0, 0, 1920, 1040));
    QCOMPARE((QList<int> {geometry.x, geometry.y, geometry.width, geometry.height}), expected);
}

void tst_PersistentLocalSettingsWindow::storedGeometryIsMovedOntoThePrimaryScreen()
{
    QWindow window;
    // The top corners, near x = 2500 and x = 4900, miss both screens. The correction is already
    // visible after construction, without restoreWindowState().
    StoreGeometry(2500, 300, 2400, 900, 0);
    cPersistentLocalSettings settings;
    QCOMPARE(settings.windowX(), 0);
    QCOMPARE(settings.windowY(), 300);
    QCOMPARE(settings.windowWidth(), 1920);
    QCOMPARE(settings.windowHeight(), 900);
}

void tst_PersistentLocalSettingsWindow::geometryOnAnyScreenStands()
{
    QWindow window;
    // The top-left corner lies on the second screen, which starts at y = 1040. That is enough to
    // keep everything, although the right edge near 2100 is past that screen's 1280.
    StoreGeometry(100, 1500, 2000, 900, 0);
    cPersistentLocalSettings settings;
    QCOMPARE(QRect(settings.windowX(), settings.windowY(), settings.windowWidth(), settings.windowHeight()),
        QRect(100, 1500, 2000, 900));
}

void tst_PersistentLocalSettingsWindow::minimisedRestoresAsNormal()
{
    QWindow window;
    // Minimised is dropped on reading, so the window does not come back hidden, and the state
    // written on destruction is 0 as well.
    StoreGeometry(10, 20, 800, 600, Qt::WindowMinimized);
    {
        cPersistentLocalSettings settings;
        QCOMPARE(settings.windowState(), 0);
        settings.restoreWindowState();
        QCOMPARE(window.windowState(), Qt::WindowNoState);
    }
    QCOMPARE(StoredGeometry().state, 0);
}

void tst_PersistentLocalSettingsWindow::geometryIsStoredAsFiveBigEndianIntegers()
{
    QWindow window;
    StoreGeometry(10, 20, 800, 600, Qt::WindowMaximized);
    // The constructor reads the geometry and the destructor writes it back, so the bytes compared
    // below come from the settings object.
    delete new cPersistentLocalSettings;
    const QByteArray stored = cTemporarySettings::Value("WindowGeometry").toByteArray();
    // Four bytes each for x, y, width, height and state: 800 is 0x320, 600 is 0x258, and the
    // maximised state is 2.
    QCOMPARE(stored.toHex(),
        QByteArray("0000000a"
                   "00000014"
                   "00000320"
                   "00000258"
                   "00000002"));
}

void tst_PersistentLocalSettingsWindow::shortOrWrongTypedGeometryReadsZeros_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QRect>("expected");
    QTest::newRow("x and y only") << QVariant(QByteArray::fromHex("0000000a00000014")) << QRect(10, 20, 0, 0);
    // Seven bytes hold a whole x but only three of the four that y needs, so y and all after it
    // read as 0.
    QTest::newRow("cut inside a field") << QVariant(QByteArray::fromHex("0000000a000000")) << QRect(10, 0, 0, 0);
    QTest::newRow("a number") << QVariant(5) << QRect(0, 0, 0, 0);
    // An empty value counts as nothing stored and gives the defaults, whereas a short one gives
    // zeros for the missing fields.
    QTest::newRow("empty: the defaults") << QVariant(QByteArray()) << QRect(100, 100, 1024, 768);
}

void tst_PersistentLocalSettingsWindow::shortOrWrongTypedGeometryReadsZeros()
{
    QFETCH(QVariant, stored);
    QFETCH(QRect, expected);
    QWindow window;
    cTemporarySettings::Store("WindowGeometry", stored);
    cPersistentLocalSettings settings;
    QCOMPARE(settings.windowX(), expected.x());
    QCOMPARE(settings.windowY(), expected.y());
    QCOMPARE(settings.windowWidth(), expected.width());
    QCOMPARE(settings.windowHeight(), expected.height());
    QCOMPARE(settings.windowState(), 0);
}

void tst_PersistentLocalSettingsWindow::movesSettleAfterTheTimer()
{
    QWindow window;
    StoreGeometry(10, 20, 800, 600, 0);
    {
        cPersistentLocalSettings settings;
        QTimer* timer = GeometryTimer(settings);
        QVERIFY(timer);
        QVERIFY(timer->isSingleShot());
        // Called before the signals are connected, so nothing emitted while restoring can enter
        // the order list.
        settings.restoreWindowState();
        QStringList order;
        connect(&settings, &cPersistentLocalSettings::windowXChanged, this, [&order] { order << "x"; });
        connect(&settings, &cPersistentLocalSettings::windowYChanged, this, [&order] { order << "y"; });
        connect(&settings, &cPersistentLocalSettings::windowWidthChanged, this, [&order] { order << "width"; });
        connect(&settings, &cPersistentLocalSettings::windowHeightChanged, this, [&order] { order << "height"; });

        // The height stays at 600, yet its signal is expected too: the four are sent together once
        // the timer fires.
        window.setGeometry(30, 40, 900, 600);
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), 500);
        // Until the timer has run, the getters still give the old geometry, so a series of moves
        // does not show step by step.
        QCOMPARE(settings.windowX(), 10);
        QVERIFY(order.isEmpty());
        // Nothing is written before the object goes.
        QCOMPARE(StoredGeometry().x, 10);

        QTRY_COMPARE_WITH_TIMEOUT(order, (QStringList {"x", "y", "width", "height"}), 3000);
        QCOMPARE(QRect(settings.windowX(), settings.windowY(), settings.windowWidth(), settings.windowHeight()),
            QRect(30, 40, 900, 600));
    }
    const sWindowGeometry stored = StoredGeometry();
    QCOMPARE(QRect(stored.x, stored.y, stored.width, stored.height), QRect(30, 40, 900, 600));
}

void tst_PersistentLocalSettingsWindow::maximisedMovesLeaveTheExitGeometry()
{
    QWindow window;
    StoreGeometry(10, 20, 800, 600, Qt::WindowMaximized);
    {
        cPersistentLocalSettings settings;
        QSignalSpy moved(&settings, &cPersistentLocalSettings::windowXChanged);
        settings.restoreWindowState();
        QCOMPARE(window.windowState(), Qt::WindowMaximized);
        window.setGeometry(0, 0, 1920, 1040);
        QVERIFY(GeometryTimer(settings)->isActive());
        // Called directly to spare the 500 ms wait. While the window is maximised it must leave
        // the geometry alone, or the full-screen size would replace the normal 10, 20, 800, 600.
        settings.ApplyGeometryChange();
        QCOMPARE(moved.count(), 0);
        QCOMPARE(settings.windowX(), 10);
        // Back to normal, a later move is followed again from the kept geometry.
        window.setWindowState(Qt::WindowNoState);
        QCOMPARE(settings.windowState(), 0);
    }
    const sWindowGeometry stored = StoredGeometry();
    QCOMPARE(QRect(stored.x, stored.y, stored.width, stored.height), QRect(10, 20, 800, 600));
    QCOMPARE(stored.state, 0);
}

void tst_PersistentLocalSettingsWindow::stateChangesBeforeRestoreAreIgnored()
{
    QWindow window;
    cPersistentLocalSettings settings;
    // Ignored, because restoreWindowState() has not run yet. That call then puts the window back
    // to the held state, 0, and only later changes are taken over.
    window.setWindowState(Qt::WindowFullScreen);
    QCOMPARE(settings.windowState(), 0);
    settings.restoreWindowState();
    QCOMPARE(window.windowState(), Qt::WindowNoState);
    window.setWindowState(Qt::WindowFullScreen);
    QCOMPARE(settings.windowState(), int(Qt::WindowFullScreen));
}

void tst_PersistentLocalSettingsWindow::settingsMadeBeforeAnyWindowFollowTheFirstOne()
{
    // The case needs a desktop without windows; those of the earlier tests are gone, as they lived
    // on the stack.
    QVERIFY(QGuiApplication::topLevelWindows().isEmpty());
    cPersistentLocalSettings settings;
    // Without a window there is nothing to restore, but the call still counts: the window made
    // below is followed.
    settings.restoreWindowState();
    QTimer* timer = GeometryTimer(settings);

    QWindow window;
    window.setGeometry(300, 200, 640, 480);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Moved again once exposed, so the check for 310 rests on a move made while the settings
    // follow the window.
    window.setGeometry(310, 210, 640, 480);
    QVERIFY(timer->isActive());
    settings.ApplyGeometryChange();
    QCOMPARE(settings.windowX(), 310);
    window.setWindowState(Qt::WindowMaximized);
    QCOMPARE(settings.windowState(), int(Qt::WindowMaximized));
}

int main(int argc, char** argv)
{
    // Lives until main() returns, so the file is there when the application starts and is removed
    // afterwards.
    QTemporaryDir configFolder;
    const QString configPath = configFolder.filePath(QStringLiteral("screens.json"));
    QFile config(configPath);
    if (!config.open(QIODevice::WriteOnly))
        return 2;
    // Synchronous window events let the tests check the timer and the state right after changing
    // the window, without running the event loop.
    config.write(R"({"synchronousWindowSystemEvents": true, "windowFrameMargins": false, "screens": [
        {"name": "primary", "x": 0, "y": 0, "width": 1920, "height": 1040},
        {"name": "second", "x": 0, "y": 1040, "width": 1280, "height": 1024}]})");
    config.close();
    // Has to come before the QGuiApplication, whose constructor chooses and loads the platform.
    // This is why main() is written out here instead of using QTEST_MAIN.
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + configPath).toLocal8Bit());
    QGuiApplication app(argc, argv);
    tst_PersistentLocalSettingsWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_persistentlocalsettingswindow.moc"
