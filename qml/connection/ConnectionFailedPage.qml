// The link to the console was lost.
FailurePageBase {
    text: "Connection lost"
}
