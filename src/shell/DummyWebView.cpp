/*
 * Connects the window and visibility changes of a plain item to two handlers that do nothing, so
 * neither change has any effect.
 */
#include "shell/DummyWebView.h"

cDummyWebView::cDummyWebView(QQuickItem* parent)
    : QQuickItem(parent)
{
    connect(this, &QQuickItem::windowChanged, this, &cDummyWebView::onWindowChanged);
    connect(this, &QQuickItem::visibleChanged, this, &cDummyWebView::onVisibleChanged);
}

cDummyWebView::~cDummyWebView() = default;

void cDummyWebView::onWindowChanged(QQuickWindow*) {}

void cDummyWebView::onVisibleChanged() {}
