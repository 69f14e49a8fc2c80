#pragma once

#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

// Where the scales of a fader put their ticks and labels, as plain functions of the
// fader's geometry, so that they can be checked without a window.

// One level of a scale: its value (dB, or a MIDI value 0 .. 127) and its text.
struct sScaleLevel
{
    int value = 0;
    QString text;
};

// The fader's dB scale, top to bottom: 10, 5, 0, -5, -10, -20, -30, -40 and -100 dB.
const QList<sScaleLevel>& FaderDbLevels();
// The fader's MIDI scale, top to bottom: 127, 111, .. 15, 0.
const QList<sScaleLevel>& FaderMidiLevels();
// Every text either fader scale shows, each once.
const QStringList& FaderScaleTexts();
// Every text of the dB scale, each once.
const QStringList& MeterScaleTexts();

// A label: its text and the box it is centred in.
struct sScaleLabel
{
    QString text;
    QRectF box;
};

// A 1-pixel tick across the fader; the 0 dB tick is white, the others dark.
struct sScaleTick
{
    QRectF rect;
    bool zeroDb = false;
};

// The fader's geometry as the scale needs it (pixels of the fader item).
struct sFaderScaleGeometry
{
    double knobX = 0;
    double knobWidth = 0;
    double knobHeight = 0;
    double minFaderYPosition = 0;
    double maxFaderYPosition = 0;
    int fontPixelSize = 0;
    bool midi = false;
};

struct sFaderScaleLayout
{
    QList<sScaleLabel> labels;
    QList<sScaleTick> ticks;
};

// The y of the knob's centre when the fader is at fraction v (0 .. 1) of its travel.
double FaderScaleCentreY(const sFaderScaleGeometry& geometry, double v);

// The fader scale: one tick and one label per level of the scale in use, top to bottom.
// fractions[i] is the fader position of level i (0 .. 1 of the travel): the driver's
// for a dB level, ignored for a MIDI level (value / 127). A missing fraction counts 0.
sFaderScaleLayout LayOutFaderScale(const sFaderScaleGeometry& geometry, const QList<double>& fractions);

// The pixel size of the meter's labels for a fader font of fontPixelSize: four fifths of
// it, rounded, at least 6.
int MeterScalePixelSize(int fontPixelSize);

// The labels on a meter width x height showing minDb .. maxDb: the dB levels of the
// fader scale strictly inside the range, each in a box of the meter's width and
// rowHeight high, centred on its level.
QList<sScaleLabel> LayOutMeterScale(double width, double height, double minDb, double maxDb, int rowHeight);

// The texts of the labels, in order.
QStringList ScaleLabelTexts(const QList<sScaleLabel>& labels);
