import QtQuick
import QtTest
import "qrc:/"

TestCase {
    name: "DataCache"

    function init() {
        failOnWarning(/.?/)
    }

    function test_resetReturnsEveryChoiceToItsStart() {
        DataCache.fxReverb_ExpertView = true
        DataCache.fxReverb_ExpertPage = 2
        DataCache.fxDynamicEq_ThreshFilter = 0
        DataCache.compOpto_InputOutput = 1
        DataCache.comp16VU_InputOutputGain = 2
        DataCache.comp16T_InputOutput = 1
        DataCache.compAMP76_GrOutOut8 = 3
        DataCache.selectedSceneFilterTab = 4
        DataCache.resetDataCache()
        compare(DataCache.fxReverb_ExpertView, false)
        compare(DataCache.fxReverb_ExpertPage, 0)
        compare(DataCache.fxDynamicEq_ThreshFilter, 1)
        compare(DataCache.compOpto_InputOutput, 0)
        compare(DataCache.comp16VU_InputOutputGain, 0)
        compare(DataCache.comp16T_InputOutput, 0)
        compare(DataCache.compAMP76_GrOutOut8, 0)
        compare(DataCache.selectedSceneFilterTab, 0)
    }

    // One object for every file that reads it.
    function test_everyReaderSeesTheSameObject() {
        const other = Qt.createQmlObject('import QtQuick; import "qrc:/"; QtObject { property int tab: DataCache.selectedSceneFilterTab }', this)
        DataCache.selectedSceneFilterTab = 3
        compare(other.tab, 3)
        DataCache.resetDataCache()
        compare(other.tab, 0)
        other.destroy()
    }
}
