import QtQuick
import QtTest
import ConnectionInterfaceSingleton 1.0
import "qrc:/"

MainWindowStub {
    id: mainWindow

    // The program's show manager, made busy by its console driver's signals.
    readonly property var shows: ConnectionInterface.showManager

    ShowRecallObserver {
        id: unbound
        showManager: null
    }

    ShowRecallObserver {
        id: observer
    }

    Component {
        id: autoClosing
        TwoButtonAutoClosingPopupDialog {
            line1Text: "Delete Show"
        }
    }

    Component {
        id: spyComponent
        SignalSpy {}
    }

    TestCase {
        name: "ShowRecall"
        when: windowShown

        function init() {
            failOnWarning(/.?/)
        }

        function cleanup() {
            showManagerDriver.ShowRecallDoneSignal()
            const open = popupMgr.popups.children
            for (let i = 0; i < open.length; ++i)
                open[i].destroy()
            wait(0)
        }

        function test_noShowManagerIsNotBusy() {
            compare(unbound.showManager, null)
            compare(unbound.busy, false)
            verify(observer.showManager !== null)
            compare(observer.showManager, shows)
            compare(observer.busy, false)
        }

        function test_recallStartOnEachBusyStart() {
            const started = createTemporaryObject(spyComponent, mainWindow, { target: observer, signalName: "recallStart" })
            showManagerDriver.ShowRecallStartedSignal()
            compare(shows.busy, true)
            compare(shows.busyReason, "Recalling show")
            compare(started.count, 1)
            showManagerDriver.ShowRecallDoneSignal()
            compare(shows.busy, false)
            compare(started.count, 1)
            showManagerDriver.ShowStoreNewStarted()
            compare(started.count, 2)
            showManagerDriver.ShowOverwriteStarted()
            compare(started.count, 2)
        }

        function test_dialogClosesWhenARecallStarts() {
            const descriptor = { showManager: shows }
            popupMgr.createPopup(autoClosing, descriptor)
            const dialog = descriptor.object.object
            compare(dialog.line1Text, "Delete Show")
            compare(dialog.butttonModel.count, 2)
            compare(dialog.butttonModel.get(0).buttonText, "Cancel")
            compare(dialog.butttonModel.get(1).buttonText, "OK")
            compare(dialog.showManager, shows)
            showManagerDriver.ShowRecallStartedSignal()
            wait(0)
            compare(popupMgr.popups.children.length, 0)
        }

        function test_dialogWithoutShowManagerStays() {
            const descriptor = { showManager: null }
            popupMgr.createPopup(autoClosing, descriptor)
            const dialog = descriptor.object.object
            compare(dialog.showManager, null)
            showManagerDriver.ShowRecallStartedSignal()
            wait(0)
            compare(popupMgr.popups.children.length, 1)
            const closed = createTemporaryObject(spyComponent, mainWindow, { target: dialog, signalName: "closed" })
            const ok = findChild(dialog, "dialogButton1")
            tryVerify(function() { return ok.width > 0 && ok.x > 0 })
            mouseClick(ok)
            compare(closed.signalArguments[0][0], true)
        }
    }
}
