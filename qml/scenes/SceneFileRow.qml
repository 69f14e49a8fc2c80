import QtQuick

// One row of the scene file page: its position, the name, and in the working list the
// file number with the mark of a file that did not pass its checks.
FileListRow {}
