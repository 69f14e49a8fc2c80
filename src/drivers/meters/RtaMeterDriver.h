#pragma once

#include "core/BrioTypes.h"
#include "core/system/VoDriverBase.h"

#include <QMutex>
#include <QObject>

#include <array>
#include <atomic>
#include <vector>

// The band levels of one analyser display, taken from the analyser meter message
// (type 22) and handed to the GUI thread as one consistent set. Three band sets: the
// left (or only) display, the right display and the 61-band display, each with level
// bars, maximum-hold points and a dominant band (255 none). The kinds differ only in
// which message words feed which band.
//
// The dispatch thread copies the raw words under a short lock and asks for one
// conversion on the GUI thread through a pooled event, so it allocates nothing; the
// GUI thread converts them into GAINs and announces GuiGainsUpdated(). A scene recall
// or an NV update blanks every band until the next analyser message.
class cRtaMeterDriver : public QObject, public cVoDriverBase
{
    Q_OBJECT

public:
    static constexpr int kSetCount = 3;
    static constexpr UWORD kBandCount = 61;
    // The message must hold every word a kind may read.
    static constexpr ULONG kMinimumLength = 1164;
    static constexpr UBYTE kNoDominantBand = 255;

    // A region of 4 rows of 33 words: levels from word 320, maxima from word 452.
    static constexpr UWORD kLevelRegionWord = 320;
    static constexpr UWORD kMaximumRegionWord = 452;
    static constexpr UWORD kRowWords = 33;

    explicit cRtaMeterDriver(UWORD bandCount);
    ~cRtaMeterDriver() override;

    const char* GetName() const override;
    void EntrypointMessage(cBrioMessage& message) override;

    // Blanks every band: raw words 0 and dominant bands 255, then a conversion.
    void ClearGains();

    UWORD BandCount() const { return mBandCount; }

    // For the graph items, on the GUI thread: the last converted values of a set 0-2.
    const GAIN* GuiLevels(int set) const { return mSets[std::size_t(set)].guiLevel.data(); }
    const GAIN* GuiMaxima(int set) const { return mSets[std::size_t(set)].guiMaximum.data(); }
    UBYTE GuiDominantBand(int set) const { return mSets[std::size_t(set)].guiDominant; }

    // The byte offsets a kind reads, for its checks.
    UWORD LevelOffset(int set, int band) const { return mLevelOffsets[std::size_t(set)][std::size_t(band)]; }
    UWORD MaximumOffset(int set, int band) const { return mMaximumOffsets[std::size_t(set)][std::size_t(band)]; }
    UWORD DominantOffset(int set) const { return mDominantOffsets[std::size_t(set)]; }

    // The byte offset of (row, column) of the level region; the maximum region's is
    // kMaximumRegionWord words further on.
    static UWORD LevelByte(int row, int column);

Q_SIGNALS:
    void SetGainsInGuiSignal();
    void GuiGainsUpdated();

public Q_SLOTS:
    void SetGainsInGuiSlot();

protected:
    // The kinds fill the offsets: a band's maximum lies at the same row and column
    // of the maximum region as its level in the level region.
    void SetBandWord(int set, int band, int regionWord);
    void SetDominantWord(int set, int regionWord);

    bool event(QEvent* event) override;

private:
    struct sBandSet
    {
        std::vector<SWORD> rawLevel;
        std::vector<SWORD> rawMaximum;
        std::vector<GAIN> guiLevel;
        std::vector<GAIN> guiMaximum;
        UBYTE rawDominant = kNoDominantBand;
        UBYTE guiDominant = kNoDominantBand;
    };

    // Asks for one conversion on the GUI thread unless one is already waiting.
    void RequestGuiConversion();

    const UWORD mBandCount;
    std::array<std::vector<UWORD>, kSetCount> mLevelOffsets;
    std::array<std::vector<UWORD>, kSetCount> mMaximumOffsets;
    std::array<UWORD, kSetCount> mDominantOffsets {};
    mutable QMutex mMutex;
    std::array<sBandSet, kSetCount> mSets;
    std::atomic<bool> mConversionPending {false};
    std::atomic<bool> mShortLogged {false};
};

// The standard analyser display: sets 1 and 2 are rows 0 and 1 of 32 columns, set 3
// interleaves rows 0 and 1 over 31 columns.
class cRtaSTDMeterDriver : public cRtaMeterDriver
{
    Q_OBJECT
public:
    cRtaSTDMeterDriver();
};

// The PEQ page: rows 2 and 3 interleaved, for all three sets.
class cRtaPEQMeterDriver : public cRtaMeterDriver
{
    Q_OBJECT
public:
    cRtaPEQMeterDriver();
};

// The GEQ page: 61 consecutive words from row 2 for sets 1 and 2, set 3 as the
// standard display's.
class cRtaGEQMeterDriver : public cRtaMeterDriver
{
    Q_OBJECT
public:
    cRtaGEQMeterDriver();
};
