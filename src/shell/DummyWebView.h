#pragma once

#include <QQuickItem>
#include <QQuickWindow>

// Takes the place of a platform web view (QML type IOSWebView) where there is none,
// so that pages declaring one still load. It draws nothing and shows nothing.
class cDummyWebView : public QQuickItem
{
    Q_OBJECT

public:
    explicit cDummyWebView(QQuickItem* parent = nullptr);
    ~cDummyWebView() override;

public Q_SLOTS:
    void onWindowChanged(QQuickWindow* window);
    void onVisibleChanged();
};
