import QtQuick

// The end-user agreement; never loaded on the desktop.
Item {
}
