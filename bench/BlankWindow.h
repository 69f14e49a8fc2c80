#pragma once

// The baseline of the start-up benchmarks: an empty Qt Quick window of the size the
// program's main window has after a first start (the default geometry of the settings,
// 1024 x 768), so that both hold a window surface of the same size.
inline constexpr char kBlankWindowQml[] =
    "import QtQuick\n"
    "import QtQuick.Window\n"
    "Window { width: 1024; height: 768; visible: true; color: \"#1b1d21\" }\n";
