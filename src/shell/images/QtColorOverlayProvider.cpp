/*
 * Answers a provider id by parsing it, looking its command up in a table, checking arguments, path
 * and size, then loading or rendering the picture and recolouring it in place. The table row
 * decides everything that differs between commands: raster or drawing, which effect, how many
 * arguments. requestPixmap only converts the result of RenderImage, which keeps no state between
 * calls. Each refusal logs its reason and returns a null image before any picture is read.
 */
#include "shell/images/QtColorOverlayProvider.h"

#include "core/Logger.h"
#include "shell/images/ImageFxColors.h"
#include "shell/images/ImageFxEffects.h"
#include "shell/images/ImageFxRequest.h"

namespace {

enum eEffect { EFFECT_OVERLAY_NAMED, EFFECT_OVERLAY_RGBA, EFFECT_DESATURATE, EFFECT_TINT_RGBA, EFFECT_REPLACE };

// One row per command. extraArguments must cover the highest argument index that applyEffect reads
// for the effect, because the count check in RenderImage relies on it.
struct sCommand
{
    const char* name;
    bool vector;
    eEffect effect;
    int extraArguments; // after the picture
};

const sCommand kCommands[] = {
    {"OverlayFromColorTable", false, EFFECT_OVERLAY_NAMED, 1},
    {"OverlayFromColorTableVector", true, EFFECT_OVERLAY_NAMED, 1},
    {"OverlayFromRGBA", false, EFFECT_OVERLAY_RGBA, 4},
    {"OverlayFromRGBAVector", true, EFFECT_OVERLAY_RGBA, 4},
    {"Desaturate", false, EFFECT_DESATURATE, 0},
    {"DesaturateVector", true, EFFECT_DESATURATE, 0},
    {"ColorFromRGBA", false, EFFECT_TINT_RGBA, 4},
    {"ColorFromRGBAVector", true, EFFECT_TINT_RGBA, 4},
    {"ColorFrom_SrcDst", false, EFFECT_REPLACE, 8},
    {"ColorFrom_SrcDstVector", true, EFFECT_REPLACE, 8},
};

const char* const kFunction = "QtColorOverlayProvider::requestPixmap";

// The match is exact and case-sensitive; null means the command is unknown.
const sCommand* findCommand(const QString& name)
{
    for (const sCommand& command : kCommands) {
        if (name == QLatin1String(command.name))
            return &command;
    }
    return nullptr;
}

// Reads four arguments from first on as red, green, blue and alpha. A piece that is no integer
// counts as 0.
QColor numbersColor(const cImageFxRequest& request, int first)
{
    return ImageFxColorFromNumbers(
        request.Number(first), request.Number(first + 1), request.Number(first + 2), request.Number(first + 3));
}

void applyEffect(const sCommand& command, const cImageFxRequest& request, QImage& image)
{
    switch (command.effect) {
    case EFFECT_OVERLAY_NAMED: ImageFxColorOverlay(image, ImageFxTableColor(request.Argument(1))); break;
    case EFFECT_OVERLAY_RGBA: ImageFxColorOverlay(image, numbersColor(request, 1)); break;
    case EFFECT_DESATURATE: ImageFxDesaturate(image); break;
    case EFFECT_TINT_RGBA: ImageFxTint(image, numbersColor(request, 1)); break;
    // Arguments 1 to 4 are the source colour, 5 to 8 the destination.
    case EFFECT_REPLACE: ImageFxReplaceColor(image, numbersColor(request, 1), numbersColor(request, 5)); break;
    }
}

} // namespace

QtColorOverlayProvider::QtColorOverlayProvider()
    : QQuickImageProvider(QQuickImageProvider::Pixmap)
{}

QtColorOverlayProvider::~QtColorOverlayProvider() = default;

QPixmap QtColorOverlayProvider::requestPixmap(const QString& id, QSize* size, const QSize& requestedSize)
{
    const QImage image = RenderImage(id, requestedSize);
    QPixmap pixmap = image.isNull() ? QPixmap() : QPixmap::fromImage(image);
    // The size reported is that of the pixmap made, not the one requested; a refused request
    // reports 0x0.
    if (size)
        *size = pixmap.size();
    return pixmap;
}

QImage QtColorOverlayProvider::RenderImage(const QString& id, const QSize& requestedSize)
{
    const cImageFxRequest request(id);
    const sCommand* command = findCommand(request.Command());
    if (!command) {
        BRIO_LOG_ERROR("Unknown OvImageFX Command '%s'", request.Command().toLatin1().constData());
        return QImage();
    }
    // The picture counts as one argument, so "ColorFrom_SrcDst" needs 1 + 8 = 9. Surplus arguments
    // are ignored.
    const int needed = 1 + command->extraArguments;
    if (!request.HasArgumentList() || request.ArgumentCount() < needed) {
        BRIO_LOG_ERROR("%s OvImageFX Command '%s' needs %d arguments, got %d", kFunction, command->name, needed,
            request.HasArgumentList() ? request.ArgumentCount() : 0);
        return QImage();
    }
    const QString path = request.ResourcePath();
    if (path.isEmpty()) {
        BRIO_LOG_ERROR("%s OvImageFX refused picture '%s': only the program's resources are read", kFunction,
            request.Argument(0).toLatin1().constData());
        return QImage();
    }
    // A QSize is empty as soon as one side is 0 or less, so giving only a width is refused too.
    if (command->vector && requestedSize.isEmpty()) {
        BRIO_LOG_ERROR("%s OvImageFX Command '%s' needs a size, got %dx%d", kFunction, command->name,
            requestedSize.width(), requestedSize.height());
        return QImage();
    }
    // The limit bounds the memory one id can claim: 8192 x 8192 pixels of 4 bytes are already 256
    // MiB.
    if (command->vector && (requestedSize.width() > kMaxRenderSide || requestedSize.height() > kMaxRenderSide)) {
        BRIO_LOG_ERROR("%s OvImageFX requested size %dx%d is larger than %d", kFunction, requestedSize.width(),
            requestedSize.height(), kMaxRenderSide);
        return QImage();
    }

    bool read = false;
    // Raster pictures ignore requestedSize and keep their own size.
    QImage image = command->vector ? ImageFxRenderVector(path, requestedSize, &read) : ImageFxLoadRaster(path);
    if (!command->vector)
        read = !image.isNull();
    if (!read) {
        // A drawing that cannot be read leaves its image transparent; a raster picture none.
        BRIO_LOG_ERROR("%s OvImageFX cannot read picture '%s'", kFunction, qPrintable(path));
    }
    // An unread drawing still has an image here and passes through the effect like one that was
    // read.
    if (!image.isNull())
        applyEffect(*command, request, image);
    return image;
}
