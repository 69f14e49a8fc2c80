/*
 * Loads the web-view placeholder from QML text and checks that it takes its size and window from
 * its parents while having no contents to draw. The types are registered once, before a test
 * creates an engine.
 */
#include "shell/DummyWebView.h"
#include "shell/registration/QmlRegistration.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTest>

#include <memory>

// The web-view placeholder: pages that declare one load, and it draws nothing.
class tst_DummyWebView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { registerQmlTypes(); }

    void declaredInQmlAndShownDrawsNothing()
    {
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport IOSWebView 1.0\nItem { width: 200; height: 100\n"
                          " property alias view: web\n IOSWebView { id: web; anchors.fill: parent } }",
            QUrl("qrc:/webview.qml"));
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        // The root is a plain Item, so its alias property is the way to reach the placeholder
        // inside it.
        auto* view = qobject_cast<cDummyWebView*>(root->property("view").value<QObject*>());
        QVERIFY(view);
        QVERIFY(!view->flags().testFlag(QQuickItem::ItemHasContents));
        QCOMPARE(view->width(), 200.0);

        QQuickWindow window;
        window.resize(200, 100);
        // Only the visual parent changes here; the unique_ptr still owns the root. The placeholder
        // gets its window through this parent and loses it again when the parent is set to null.
        qobject_cast<QQuickItem*>(root.get())->setParentItem(window.contentItem());
        QCOMPARE(view->window(), &window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        view->setVisible(false);
        view->setVisible(true);
        qobject_cast<QQuickItem*>(root.get())->setParentItem(nullptr);
        QCOMPARE(view->window(), nullptr);
    }

    void notInTheMainModule()
    {
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport OvQml 1.0\nIOSWebView {}", QUrl("qrc:/webview.qml"));
        QVERIFY(component.isError());
    }
};

QTEST_MAIN(tst_DummyWebView)
#include "tst_dummywebview.moc"
