#include "processing/render/ScaleLabelAtlas.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QQuickWindow>
#include <QSGTexture>
#include <QSet>

#include <atomic>

namespace {

// The atlases of each window by font and texts. A window's render thread reads and
// fills its list; the window's end clears it.
struct sScaleLabelAtlasRegistry
{
    QMutex mutex;
    QHash<QQuickWindow*, QHash<QString, std::weak_ptr<cScaleLabelAtlas>>> byWindow;
    QSet<QQuickWindow*> watched;
};

sScaleLabelAtlasRegistry& ScaleLabelAtlasRegistry()
{
    static sScaleLabelAtlasRegistry registry;
    return registry;
}

std::atomic<int> gLiveScaleLabelAtlases {0};

QString ScaleLabelAtlasKey(const sScaleLabelFont& font, const QStringList& texts)
{
    return QStringLiteral("%1|%2|%3|%4|%5")
        .arg(font.family)
        .arg(font.pixelSize)
        .arg(font.color, 8, 16)
        .arg(font.devicePixelRatio)
        .arg(texts.join(QChar(0x1f)));
}

void ForgetScaleLabelAtlases(QQuickWindow* window, bool windowGone)
{
    sScaleLabelAtlasRegistry& registry = ScaleLabelAtlasRegistry();
    QMutexLocker lock(&registry.mutex);
    registry.byWindow.remove(window);
    if (windowGone)
        registry.watched.remove(window);
}

} // namespace

std::shared_ptr<cScaleLabelAtlas> cScaleLabelAtlas::ForWindow(
    QQuickWindow* window, const sScaleLabelFont& font, const QStringList& texts)
{
    if (!window)
        return {};
    sScaleLabelAtlasRegistry& registry = ScaleLabelAtlasRegistry();
    QMutexLocker lock(&registry.mutex);
    if (!registry.watched.contains(window)) {
        registry.watched.insert(window);
        // Both come before the pointer could name another window: the scene graph's end
        // on its render thread, the window's end on its own thread.
        QObject::connect(window, &QQuickWindow::sceneGraphInvalidated, window,
            [window] { ForgetScaleLabelAtlases(window, false); }, Qt::DirectConnection);
        QObject::connect(window, &QObject::destroyed, [window] { ForgetScaleLabelAtlases(window, true); });
    }
    std::weak_ptr<cScaleLabelAtlas>& slot = registry.byWindow[window][ScaleLabelAtlasKey(font, texts)];
    std::shared_ptr<cScaleLabelAtlas> atlas = slot.lock();
    if (!atlas) {
        atlas = std::make_shared<cScaleLabelAtlas>(window, font, texts);
        slot = atlas;
    }
    return atlas;
}

int cScaleLabelAtlas::LiveCount()
{
    return gLiveScaleLabelAtlases.load();
}

cScaleLabelAtlas::cScaleLabelAtlas(QQuickWindow* window, const sScaleLabelFont& font, const QStringList& texts)
    : mSheet(DrawScaleLabelSheet(texts, font))
{
    ++gLiveScaleLabelAtlases;
    if (window)
        mTexture = window->createTextureFromImage(mSheet.image, QQuickWindow::TextureHasAlphaChannel);
    if (mTexture) {
        mTexture->setFiltering(QSGTexture::Linear);
        // The texture holds the picture now.
        mSheet.image = QImage();
    }
}

cScaleLabelAtlas::~cScaleLabelAtlas()
{
    delete mTexture;
    --gLiveScaleLabelAtlases;
}
