#pragma once

#include <QList>
#include <QSGGeometry>

// The bars of a gain-reduction history graph, as plain functions of the item's size,
// so that they can be checked without a window: one bar per sample, each 1/N of the
// width for N samples shown, the newest ending at the right edge, all in one triangle
// strip (the bars of neighbouring samples touch, so the strip joins them unseen).

// A gain (1/256 dB) as a reduction share 0 .. 1: 0 dB and above 0, -30 dB and below 1.
double HistoryReductionFraction(int gain);

struct sHistoryGraphShape
{
    float width = 0;
    float height = 0;
    int pointsShown = 0; // N
    // Bars hang from the top edge; otherwise they rise from the bottom edge.
    bool invertY = true;
};

// Four vertices a sample; 0 without a size or with nothing to show.
int HistoryGraphVertexCount(const sHistoryGraphShape& shape, int samples);

// Writes the bars of the samples (oldest first, each 0 .. 1, at most N of them; the
// newest N when there are more) into `vertices` (HistoryGraphVertexCount entries).
void WriteHistoryGraph(const sHistoryGraphShape& shape, const QList<double>& samples, QSGGeometry::Point2D* vertices);
