pragma Singleton
import QtQuick

// View choices of a few pages, kept while one connection or offline edit lasts; never
// stored. The main page resets them when the connection is cleaned up.
QtObject {
    property bool fxReverb_ExpertView: false
    property int fxReverb_ExpertPage: 0
    property int fxDynamicEq_ThreshFilter: 1
    property int compOpto_InputOutput: 0
    property int comp16VU_InputOutputGain: 0
    property int comp16T_InputOutput: 0
    property int compAMP76_GrOutOut8: 0
    property int selectedSceneFilterTab: 0

    function resetDataCache() {
        fxReverb_ExpertView = false
        fxReverb_ExpertPage = 0
        fxDynamicEq_ThreshFilter = 1
        compOpto_InputOutput = 0
        comp16VU_InputOutputGain = 0
        comp16T_InputOutput = 0
        compAMP76_GrOutOut8 = 0
        selectedSceneFilterTab = 0
    }
}
