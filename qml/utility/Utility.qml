import QtQuick

// Frame of the page, filled in by its own work.
PagePlaceholder {
    pageName: "Utility"
}
