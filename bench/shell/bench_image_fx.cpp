// Image effects: the image provider's answer to the two requests the pages make most,
// each against a plain load of the same picture in the same run. The radial balance
// arc "OverlayFromRGBAVector(RadialBalanceMeter,223,223,0,255)" at 256 x 70 (render the
// drawing, grey it, tint it, paint it back) against the drawing read at 256 x 70 as a
// plain Image reads it; "Desaturate(Opto_Graph)" (a 256 x 256 raster picture) against
// reading the picture. Both sides end in a pixmap, as the engine gets it.
#include "BenchOptions.h"
#include "LogCounter.h"

#include "shell/images/QtColorOverlayProvider.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QPixmap>

#include <algorithm>
#include <cstdio>

namespace {

// Best of five rounds, in seconds per request; every pixmap must have the expected size.
template <typename tRequest> double BestPerRequest(int requests, const QSize& expected, bool& sized, tRequest request)
{
    double best = 1e9;
    for (int round = 0; round < 5; ++round) {
        const tBenchClock::time_point start = tBenchClock::now();
        for (int i = 0; i < requests; ++i) {
            if (request().size() != expected)
                sized = false;
        }
        best = std::min(best, SecondsSince(start) / requests);
    }
    return best;
}

QPixmap PlainLoad(const QString& path, const QSize& size)
{
    QImageReader reader(path);
    if (size.isValid())
        reader.setScaledSize(size);
    return QPixmap::fromImage(reader.read());
}

} // namespace

int main(int argc, char** argv)
{
    double scale = 1.0;
    if (!StartBench("bench_image_fx", argc, argv, scale))
        return 2;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);

    cLogCounter logs;
    QtColorOverlayProvider provider;
    const int requests = std::max(20, int(400 * scale));
    bool sized = true;

    const QSize arc(256, 70);
    const double arcPlain = BestPerRequest(
        requests, arc, sized, [&] { return PlainLoad(QStringLiteral(":/RadialBalanceMeter"), arc); });
    const double arcOverlay = BestPerRequest(requests, arc, sized, [&] {
        return provider.requestPixmap(QStringLiteral("OverlayFromRGBAVector(RadialBalanceMeter,223,223,0,255)"),
            nullptr, arc);
    });

    const QSize picture(256, 256);
    const double picturePlain
        = BestPerRequest(requests, picture, sized, [&] { return PlainLoad(QStringLiteral(":/Opto_Graph"), QSize()); });
    const double pictureDesaturated = BestPerRequest(requests, picture, sized,
        [&] { return provider.requestPixmap(QStringLiteral("Desaturate(Opto_Graph)"), nullptr, QSize()); });

    const double arcRatio = arcPlain > 0.0 ? arcOverlay / arcPlain : 0.0;
    const double pictureRatio = picturePlain > 0.0 ? pictureDesaturated / picturePlain : 0.0;
    std::printf("requests per round:                 %d (best of 5 rounds)\n", requests);
    std::printf("RadialBalanceMeter 256 x 70, plain: %.1f us per load (baseline)\n", arcPlain * 1e6);
    std::printf("OverlayFromRGBAVector 256 x 70:     %.1f us per request\n", arcOverlay * 1e6);
    std::printf("ratio to the plain load:            %.2f\n", arcRatio);
    std::printf("Opto_Graph 256 x 256, plain:        %.1f us per load (baseline)\n", picturePlain * 1e6);
    std::printf("Desaturate 256 x 256:               %.1f us per request\n", pictureDesaturated * 1e6);
    std::printf("ratio to the plain load:            %.2f\n", pictureRatio);
    std::printf("log lines:                          %d%s%s\n", cLogCounter::Count(),
        cLogCounter::Count() ? ", first: " : "", cLogCounter::FirstLine());
    const bool ok = sized && cLogCounter::Count() == 0;
    std::printf("result: %s\n", ok ? "ok" : "FAILED");
    return ok ? 0 : 1;
}
