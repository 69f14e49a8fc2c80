#pragma once

#include "core/system/VoDriverBase.h"
#include "drivers/DeferredMessageQueue.h"
#include "mirror/mixing/LayerRecipient.h"
#include "state/records/NVData.h"

#include <QObject>

#include <array>
#include <atomic>
#include <mutex>
#include <string>

// One strip position of a fader-bank layer, as the console state holds it.
using sLayerStrip = sNVLayerStrip;

// Two empty strips are equal whatever they carry; other strips are equal when type,
// index and flag bit 0 are.
bool LayerStripsEqual(const sLayerStrip& a, const sLayerStrip& b);
// Copies flag bit 0 of the bank and every strip that is not equal from source into
// destination; true when anything was copied.
bool MergeLayerBank(sNVLayerBank& destination, const sNVLayerBank& source);

// Keeps the fader-bank layers (which channel, DCA or MIDI strip each position of the
// six layers shows) in step with the console: it takes them from the live state at
// every recall and NV update and from the console's strip-assign messages, and sends
// the user interface's edits strip by strip on the next tick.
//
// The tables are guarded by the driver's own mutex, which is held only to copy them
// in or out: never while asking for a scan or sending, because a tick holds the
// system's object lists while it runs ActionTick, and RequestScan takes them too.
class cLayerConfigDriverBase : public cVoDriverBase
{
public:
    static constexpr UBYTE kBanks = cLayerRecipient::kBanks;
    static constexpr UBYTE kStrips = cLayerRecipient::kStrips;

    explicit cLayerConfigDriverBase(eBrioObjectScanStyle scanStyle);
    ~cLayerConfigDriverBase() override;

    void ActionTick() override;
    void EntrypointMessage(cBrioMessage& message) override;
    const char* GetName() const override;

    // Takes the layer as the user interface wants it; the first stripCount positions
    // of every layer edited before the next tick are compared and sent on that tick.
    // A layer above 5 or more than 32 strips is refused with a log.
    void SetLayer(UBYTE layer, UBYTE stripCount, const sNVLayerBank& bank);
    // Layer names are not sent to the console.
    void RenameLayer(UBYTE layer, const std::string& name);
    // Takes layers 0-5 from the live state (caller on the dispatch thread or holding
    // the system lock) and reports through ConfigNotify whether anything changed.
    void Refresh(bool force);
    // Merges the layers as the console holds them into six banks / one bank; true
    // when anything changed.
    bool CopyConfigTo(sNVLayerBank* banks);
    bool CopyLayerTo(sNVLayerBank& bank, UBYTE layer);

    // For owners that send whole commands besides the strips; flushed after every tick.
    cDeferredMessageQueue& Queue() { return mQueue; }

protected:
    virtual void ConfigNotify(bool changed) = 0;
    virtual void StripNotify(UBYTE layer, UBYTE strip, UBYTE type, UBYTE index) = 0;

private:
    struct sStripSend
    {
        UBYTE strip;
        UBYTE bank;
        UBYTE type;
        UBYTE index;
    };

    void StripAssigned(const cBrioMessage& message);

    std::array<sNVLayerBank, kNVLayerBanks> mCurrentBanks {};
    std::array<sNVLayerBank, kNVLayerBanks> mPendingBanks {};
    ULONG mDirtyLayers = 0;
    UBYTE mStripCount = 0;
    UBYTE mLastBoxId = 0;
    std::mutex mMutex;
    cDeferredMessageQueue mQueue;
    // Filled under the mutex, sent after it; only the ticking thread touches it.
    std::array<sStripSend, std::size_t(kBanks) * kStrips> mSends {};
};

// The GUI thread's face of the layer driver: its own copy of the layers, which the
// layer manager reads and fills, kept up to date through queued signals. A burst of
// strip messages for one layer costs one queued UpdateLayer, however many strips.
class cQtLayerConfigDriver : public QObject, public cLayerConfigDriverBase
{
    Q_OBJECT

public:
    // Calls Refresh(true), so the GUI copy holds the live layers when it returns.
    explicit cQtLayerConfigDriver(QObject* parent, eBrioObjectScanStyle scanStyle = BRIO_OBJ_SCAN_ON_REQUEST);
    ~cQtLayerConfigDriver() override;

    const char* GetName() const override;

    // The GUI copy of a layer, which the layer manager fills before SetLayer; null
    // above layer 5.
    sNVLayerBank* GetLayerTable(UBYTE layer);
    // An empty strip outside the tables.
    sLayerStrip GetStripEntry(UBYTE layer, UBYTE strip) const;
    // One past the highest used position among the first min(maxStrips, 32); 0 when
    // none is used.
    UBYTE GetUsedStripCount(UBYTE layer, UWORD maxStrips) const;
    // Bit n: DrvLayerChanged went out for layer n and UpdateLayer has not run yet.
    UWORD LayersInFlight() const { return mLayersInFlight.load(); }

Q_SIGNALS:
    void ConfigChanged();
    void DrvConfigChanged();
    void DrvStripChanged(UBYTE Bank, UBYTE Strip, UBYTE Type, UBYTE Index);
    void DrvLayerChanged(UBYTE Bank);
    void LayerChanged(UBYTE Bank);
    void RenameLayer(UBYTE, std::string);

public Q_SLOTS:
    void UpdateConfig();
    void UpdateLayer(UBYTE Bank);
    void UpdateStrip(UBYTE Bank, UBYTE Strip, UBYTE Type, UBYTE Index);

protected:
    void ConfigNotify(bool changed) override;
    void StripNotify(UBYTE layer, UBYTE strip, UBYTE type, UBYTE index) override;

private:
    std::array<sNVLayerBank, kNVLayerBanks> mGuiBanks {};
    std::atomic<UWORD> mLayersInFlight {0};
};
