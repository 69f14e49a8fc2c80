/*
 * Checks how cBrioMessagePool hands out nodes from three pools of fixed capacity and takes them
 * back. A request goes to the first pool whose messages are large enough and stays there: when
 * that pool is empty the caller gets null, even if a larger pool has nodes left. A returned node
 * goes back to the pool named by its owner field and is the next one handed out. Several tests
 * drain a pool by asking until null comes back, which also proves its count.
 */
#include "core/protocol/BrioMessagePool.h"

#include "LogCapture.h"

#include <QTest>

#include <cstring>
#include <memory>
#include <vector>

class tst_BrioMessagePool : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each test gets new pools, so one that ends with nodes still taken, as the last two tests do,
    // cannot starve the next.
    void init() { mPools = std::make_unique<cBrioMessagePool>(); }
    void cleanup() { mPools.reset(); }

    void poolsAsMade()
    {
        const ULONG capacities[3] = {16, 1580, 131100};
        const UWORD counts[3] = {2048, 1024, 10};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(mPools->Pool(i).MessageCapacity(), capacities[i]);
            QCOMPARE(mPools->Pool(i).MessageCount(), counts[i]);
            QCOMPARE(int(mPools->Pool(i).Index()), i);
        }
        // 1581 is one more than the second pool holds. The node has the full length of its pool,
        // 131100, not the length asked for.
        sBrioMessageList* node = mPools->GetBrioMessageList(1581);
        QVERIFY(node);
        QCOMPARE(node->message.GetLength(), 131100u);
        QCOMPARE(node->message.GetCapacity(), 131100u);
        mPools->ReturnBrioMessageList(node);
    }

    // The messages share one block per pool: each keeps its own bytes, and one that
    // grows past its slice takes a buffer of its own that it frees itself.
    void messagesKeepTheirOwnBytes()
    {
        std::vector<sBrioMessageList*> taken;
        while (sBrioMessageList* node = mPools->GetBrioMessageList(1580))
            taken.push_back(node);
        QCOMPARE(taken.size(), std::size_t(1024));
        // Each message is filled over its whole slice with the low byte of its index. Neighbours
        // differ by one, so after all the writes an overlap would show in the first or last byte.
        for (std::size_t i = 0; i < taken.size(); ++i)
            std::memset(taken[i]->message.GetData(), int(i & 0xFF), 1580);
        for (std::size_t i = 0; i < taken.size(); ++i) {
            const UBYTE* data = taken[i]->message.GetData();
            QVERIFY(data[0] == UBYTE(i) && data[1579] == UBYTE(i));
        }
        cBrioMessage& grown = taken[7]->message;
        // 2000 bytes exceed the slice of 1580, so message 7 moves to its own buffer; filling that
        // must leave message 8 alone.
        grown.SetLength(2000);
        QCOMPARE(grown.GetCapacity(), 2000u);
        std::memset(grown.GetData(), 0x5A, 2000);
        QCOMPARE(taken[8]->message.GetData()[0], UBYTE(8));
        const cBrioMessage copy = taken[9]->message;
        QVERIFY(copy.GetData() != taken[9]->message.GetData());
        QCOMPARE(copy.GetData()[1579], UBYTE(9));
        // Message 7 goes back with its grown buffer still attached.
        for (sBrioMessageList* node : taken)
            mPools->ReturnBrioMessageList(node);
    }

    // The rows sit on each capacity and one byte above it, where the choice changes.
    void choosesFirstLargeEnough_data()
    {
        QTest::addColumn<ULONG>("size");
        QTest::addColumn<int>("pool");
        QTest::newRow("0") << 0u << 0;
        QTest::newRow("16") << 16u << 0;
        QTest::newRow("17") << 17u << 1;
        QTest::newRow("1580") << 1580u << 1;
        QTest::newRow("1581") << 1581u << 2;
        QTest::newRow("131100") << 131100u << 2;
    }
    void choosesFirstLargeEnough()
    {
        QFETCH(ULONG, size);
        QFETCH(int, pool);
        LogCapture cap;
        sBrioMessageList* node = mPools->GetBrioMessageList(size);
        QVERIFY(node);
        // The cast gives both sides of QCOMPARE the same pointer type.
        QCOMPARE(static_cast<const cBrioMessPool*>(node->owner), &mPools->Pool(pool));
        QVERIFY(node->message.GetCapacity() >= size);
        mPools->ReturnBrioMessageList(node);
        QCOMPARE(cap.count(), 0);
    }

    void tooBigForEveryPool()
    {
        LogCapture cap;
        // One byte more than the largest capacity. Unlike an empty pool, a size that fits nowhere
        // is logged.
        QVERIFY(!mPools->GetBrioMessageList(131101));
        QVERIFY(!mPools->GetBrioMessageList(0xFFFFFFFFu));
        QCOMPARE(cap.lines(),
            QStringList({QStringLiteral("Message too big for pools 131101"),
                QStringLiteral("Message too big for pools 4294967295")}));
    }

    void exhaustedPoolDoesNotSpill()
    {
        LogCapture cap;
        std::vector<sBrioMessageList*> taken;
        while (sBrioMessageList* node = mPools->GetBrioMessageList(16))
            taken.push_back(node);
        QCOMPARE(taken.size(), std::size_t(2048));

        // The second pool still has free messages, but a 16-byte request gets none.
        QVERIFY(!mPools->GetBrioMessageList(16));
        // A size of 0 also belongs to the first pool, so it fails as well.
        QVERIFY(!mPools->GetBrioMessageList(0));
        sBrioMessageList* larger = mPools->GetBrioMessageList(17);
        QVERIFY(larger);
        QCOMPARE(static_cast<const cBrioMessPool*>(larger->owner), &mPools->Pool(1));
        QCOMPARE(cap.count(), 0);

        // Returning goes to the owner pool, last in first out.
        sBrioMessageList* last = taken.back();
        taken.pop_back();
        mPools->ReturnBrioMessageList(larger);
        // The 16-byte node is returned after the larger one, yet each request below gets the node
        // of its own pool back.
        mPools->ReturnBrioMessageList(last);
        QCOMPARE(mPools->GetBrioMessageList(16), last);
        QCOMPARE(mPools->GetBrioMessageList(17), larger);
    }

    void lastInFirstOut()
    {
        std::vector<sBrioMessageList*> taken;
        // Ten nodes are all the largest pool has, so the next request gets null.
        for (int i = 0; i < 10; ++i)
            taken.push_back(mPools->GetBrioMessageList(131100));
        QVERIFY(!mPools->GetBrioMessageList(131100));
        // Made last, handed out first: the nodes come in falling array order.
        for (int i = 1; i < 10; ++i)
            QCOMPARE(taken[i], taken[0] - i);

        // Node 3 goes back first and node 7 second, so 7 comes out first. A request for 2000 bytes
        // reaches this pool because the second one ends at 1580.
        mPools->ReturnBrioMessageList(taken[3]);
        mPools->ReturnBrioMessageList(taken[7]);
        QCOMPARE(mPools->GetBrioMessageList(2000), taken[7]);
        QCOMPARE(mPools->GetBrioMessageList(2000), taken[3]);
        QVERIFY(!mPools->GetBrioMessageList(2000));
    }

private:
    std::unique_ptr<cBrioMessagePool> mPools;
};

QTEST_GUILESS_MAIN(tst_BrioMessagePool)
#include "tst_briomessagepool.moc"
