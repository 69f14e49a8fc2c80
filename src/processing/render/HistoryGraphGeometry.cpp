/*
 * Maps gains to reduction shares and shares to bar vertices. The writer derives its bar count from
 * HistoryGraphVertexCount, so a buffer sized by that function fits what is written.
 */
#include "processing/render/HistoryGraphGeometry.h"

#include <QtGlobal>

double HistoryReductionFraction(int gain)
{
    // A gain of -3840 is -15 dB: 1 - (-15 + 30) / 30 = 0.5.
    return qBound(0.0, 1.0 - (double(gain) / 256.0 + 30.0) / 30.0, 1.0);
}

int HistoryGraphVertexCount(const sHistoryGraphShape& shape, int samples)
{
    if (shape.width <= 0 || shape.height <= 0 || shape.pointsShown <= 0 || samples <= 0)
        return 0;
    return 4 * qMin(samples, shape.pointsShown);
}

void WriteHistoryGraph(const sHistoryGraphShape& shape, const QList<double>& samples, QSGGeometry::Point2D* vertices)
{
    const int count = HistoryGraphVertexCount(shape, int(samples.size())) / 4;
    if (count == 0)
        return;
    const int n = shape.pointsShown;
    const float h = shape.height;
    const float d = shape.width / float(n);
    const qsizetype first = samples.size() - count;
    QSGGeometry::Point2D* v = vertices;
    for (int i = 0; i < count; ++i) {
        const float value = float(qBound(0.0, samples[first + i], 1.0));
        // With 10 points shown, 3 samples and a width of 100, the bars start at x = 70, leaving
        // the left part empty.
        const float x0 = float(n - count + i) * d;
        const float x1 = float(n - count + i + 1) * d;
        const float edge = shape.invertY ? 0.0f : h;
        const float end = shape.invertY ? value * h : (1.0f - value) * h;
        (v++)->set(x0, edge);
        (v++)->set(x0, end);
        (v++)->set(x1, edge);
        (v++)->set(x1, end);
    }
}
