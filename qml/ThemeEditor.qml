import QtQuick

// The theme of an offline editing session: the common colours of Theme.
Theme {
}
