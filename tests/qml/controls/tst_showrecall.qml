import QtQuick
import QtTest
import "qrc:/"

MainWindowStub {
    id: mainWindow

    // Stands for the show manager, which tells whether a show operation is under way.
    QtObject {
        id: standIn
        property bool busy: false
    }

    ShowRecallObserver {
        id: unbound
    }

    ShowRecallObserver {
        id: observer
        showManager: standIn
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
            failOnWarning(/./)
        }

        function cleanup() {
            standIn.busy = false
            const open = popupMgr.popups.children
            for (let i = 0; i < open.length; ++i)
                open[i].destroy()
            wait(0)
        }

        function test_noShowManagerIsNotBusy() {
            compare(unbound.showManager, null)
            compare(unbound.busy, false)
        }

        function test_recallStartOnEachBusyStart() {
            const started = createTemporaryObject(spyComponent, mainWindow, { target: observer, signalName: "recallStart" })
            standIn.busy = true
            compare(started.count, 1)
            standIn.busy = false
            compare(started.count, 1)
            standIn.busy = true
            compare(started.count, 2)
        }

        function test_dialogClosesWhenARecallStarts() {
            const descriptor = { showManager: standIn }
            popupMgr.createPopup(autoClosing, descriptor)
            const dialog = descriptor.object.object
            compare(dialog.line1Text, "Delete Show")
            compare(dialog.butttonModel.count, 2)
            compare(dialog.butttonModel.get(0).buttonText, "Cancel")
            compare(dialog.butttonModel.get(1).buttonText, "OK")
            compare(dialog.showManager, standIn)
            standIn.busy = true
            wait(0)
            compare(popupMgr.popups.children.length, 0)
        }

        function test_dialogWithoutShowManagerStays() {
            const descriptor = {}
            popupMgr.createPopup(autoClosing, descriptor)
            const dialog = descriptor.object.object
            compare(dialog.showManager, null)
            standIn.busy = true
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
