// A connection attempt failed: the reason the connection gives.
FailurePageBase {
    property var connectionStatus: null

    text: "Failed to connect\n\n" + (connectionStatus ? connectionStatus.connectionFailureReason : "") + "\n"
}
