/*
 * Turns a meter level into a lamp colour, using a set of bands that each have a threshold level, a
 * colour and an intensity mode. The three settings live in parallel driver lists where the same
 * index means the same band. A lookup copies them into an array, finds the band the value falls
 * in, works out a brightness and scales the band's colour by it. The text getters serve the colour
 * and intensity names from the same codes.
 */
#include "shell/QtChannelMetersManager.h"

#include "core/system/BrioObject.h"
#include "core/protocol/BrioProtocol.h"

#include <algorithm>
#include <iterator>

namespace {

// One colour code's display texts: the lamp colour, the name with a line break where it is long,
// and a text colour readable on top of it.
struct sMeterColourText
{
    const char* colour;
    const char* name;
    const char* contrast;
};

// Indices 0 to 9; anything else reads as "Off" with black text.
constexpr sMeterColourText kMeterColourTexts[] = {
    {"#cccccc", "White", "black"},
    {"#ff0000", "Red", "black"},
    {"#ff6600", "Orange", "black"},
    {"#d29f00", "Orange/<br>Yellow", "black"},
    {"#cccc00", "Yellow", "black"},
    {"#00d200", "Green", "black"},
    {"#009963", "Green/<br>Blue", "black"},
    {"#0000ff", "Blue", "white"},
    {"#8000ff", "Blue/<br>Red", "white"},
    {"#000000", "Off", "#7f7f7f"},
};
constexpr sMeterColourText kUnknownMeterColour = {"#000000", "Off", "black"};

// The size test comes before the indexing, so codes from 10 upwards never read past the table.
const sMeterColourText& MeterColourText(UWORD colour)
{
    return colour < std::size(kMeterColourTexts) ? kMeterColourTexts[colour] : kUnknownMeterColour;
}

// The offset gain codes of +18 dB and -50 dB, the ends of the meters' brightness ramps.
constexpr UWORD kMeterTopCode = 37376;
// The two ends lie 17408 codes apart for 68 dB, which is 256 codes per dB and puts 0 dB at 32768.
constexpr UWORD kMeterRampBottomCode = 19968;
constexpr double kVariableLow = 0.01;
constexpr double kVariableHigh = 0.90;

// Capping makes all codes above the maximum count as one colour, both when neighbouring bands are
// compared and when the colour is looked up.
UWORD ClampedColour(UWORD colour)
{
    return std::min<UWORD>(colour, cQtChannelMetersManager::kMaxColour);
}

} // namespace

cQtChannelMetersManager::cQtChannelMetersManager(QObject* parent)
    : QObject(parent)
{
    cBrioSystemLocker lock;
    mLevelDrivers = MakeDrivers(kLevelParam);
    mColourDrivers = MakeDrivers(kColourParam);
    mIntensityDrivers = MakeDrivers(kIntensityParam);
}

cQtChannelMetersManager::~cQtChannelMetersManager()
{
    cBrioSystemLocker lock;
    for (QQmlObjectListModel<cParamDriver>* list : {mLevelDrivers, mColourDrivers, mIntensityDrivers}) {
        // The pointers are copied and the list emptied before the drivers are deleted, so the
        // model never holds a dangling entry.
        const QList<cParamDriver*> drivers = list->toList();
        list->clear();
        qDeleteAll(drivers);
    }
}

QQmlObjectListModel<cParamDriver>* cQtChannelMetersManager::MakeDrivers(UBYTE param)
{
    auto* list = new QQmlObjectListModel<cParamDriver>(this);
    // Appending in band order makes the list index equal the band number, which getMeterColour()
    // relies on.
    for (int band = 0; band < kBands; ++band)
        list->append(new cParamDriver(param, DEST_CHANNEL_METERS_MANAGER, UBYTE(band), 0,
            cParamDriverBase::kNoRecallChannel, true, false, BRIO_OBJ_SCAN_ON_REQUEST));
    return list;
}

void cQtChannelMetersManager::restoreToDefaults() {}

QString cQtChannelMetersManager::getColorStringFromMeterColour(UWORD colour) const
{
    return QString::fromLatin1(MeterColourText(colour).colour);
}

QString cQtChannelMetersManager::getColorNameFromMeterColour(UWORD colour) const
{
    return QString::fromLatin1(MeterColourText(colour).name);
}

QString cQtChannelMetersManager::getContrastingTextColorStringFromMeterColour(UWORD colour) const
{
    return QString::fromLatin1(MeterColourText(colour).contrast);
}

QString cQtChannelMetersManager::getIntensityNameFromMeterIntensity(UWORD intensity) const
{
    switch (intensity) {
    case INTENSITY_FIXED: return QStringLiteral("Fixed");
    case INTENSITY_VARIABLE_1: return QStringLiteral("Variable 1");
    case INTENSITY_VARIABLE_2: return QStringLiteral("Variable 2");
    default: return QString();
    }
}

int cQtChannelMetersManager::BandOf(const sBand (&bands)[kBands], UWORD value)
{
    // Searches from the highest band down, so levels are expected in descending order. The test is
    // strict: with levels 36000 and 33000 in the first two bands, 33001 belongs to band 1 but
    // 33000 falls through to the next. A value above no level gives kBands, meaning unlit.
    for (int band = 0; band < kBands; ++band) {
        if (bands[band].level < value)
            return band;
    }
    return kBands;
}

// The band must be a real index below kBands; MeterColour() returns black before calling this
// otherwise. An unknown intensity mode leaves the brightness at 0.
double cQtChannelMetersManager::Brightness(const sBand (&bands)[kBands], int band, UWORD value)
{
    double brightness = 0;
    switch (bands[band].intensity) {
    case INTENSITY_FIXED: brightness = 0.5; break;
    case INTENSITY_VARIABLE_2:
        // One ramp over the whole meter, whatever the band: 0 dB gives (32768 - 19968) / 17408,
        // about 0.74.
        brightness = (double(value) - kMeterRampBottomCode) / double(kMeterTopCode - kMeterRampBottomCode);
        break;
    case INTENSITY_VARIABLE_1: {
        // The run of neighbouring bands that share this band's colour, from top to bottom.
        const UWORD colour = ClampedColour(bands[band].colour);
        // Bands sharing a colour are treated as one ramp, so brightness does not jump at the
        // thresholds between them.
        int top = band;
        while (top > 0 && ClampedColour(bands[top - 1].colour) == colour)
            --top;
        int bottom = band;
        while (bottom < kBands - 1 && ClampedColour(bands[bottom + 1].colour) == colour)
            ++bottom;
        // The topmost run has no band above it to end at, so its ramp ends at the +18 dB code.
        const UWORD upper = top == 0 ? kMeterTopCode : UWORD(bands[top - 1].level - 1);
        const UWORD lower = bottom == kBands - 1 ? bands[bottom].level : UWORD(bands[bottom + 1].level + 1);
        // Used as the divisor below, hence the test for zero. Halfway along it the brightness is
        // 0.01 + 0.89 * 0.5 = 0.455.
        const UWORD span = UWORD(upper - lower);
        // A run one code wide is lit as its top.
        brightness = span == 0
            ? kVariableHigh
            : kVariableLow + (kVariableHigh - kVariableLow) * double(UWORD(value - lower)) / double(span);
        break;
    }
    default: break;
    }
    // Values outside a ramp's range light no more than fully and no less than not.
    return std::clamp(brightness, 0.0, 1.0);
}

QColor cQtChannelMetersManager::MeterColour(const sBand (&bands)[kBands], UWORD value)
{
    const int band = BandOf(bands, value);
    if (band == kBands)
        return QColor(0, 0, 0);
    const QColor colour(QString::fromLatin1(MeterColourText(ClampedColour(bands[band].colour)).colour));
    const double brightness = Brightness(bands, band, value);
    // Scaling the three components alike dims the lamp without shifting its hue. Green (#00d200)
    // at fixed intensity goes from 210 to about 105; alpha stays opaque.
    return QColor::fromRgbF(float(colour.redF() * brightness), float(colour.greenF() * brightness),
        float(colour.blueF() * brightness), 1.0f);
}

QColor cQtChannelMetersManager::getMeterColour(UWORD value) const
{
    sBand bands[kBands];
    // All bands are read up front, so the band search and the brightness work from the same copied
    // values.
    for (int band = 0; band < kBands; ++band)
        bands[band] = {mLevelDrivers->at(band)->value(), mColourDrivers->at(band)->value(),
            mIntensityDrivers->at(band)->value()};
    return MeterColour(bands, value);
}
