#pragma once

#include "link/discovery/MultiUnitFinder.h"
#include "link/discovery/UnitFinder.h"

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QTimer>
#include <QUdpSocket>

#include <functional>

// A console's side of discovery on 127.0.0.1: records every query it receives and
// answers each one with the datagrams its script gives for that query's number
// (1 for the first query received).
//
// Pump() reads and answers synchronously. Attach() runs it right after each tick
// of a finder (the finder's own timer slot comes first), so each answer is
// waiting before the finder's next tick and the tests can count in ticks instead
// of time.
class cDiscoveryResponder
{
public:
    struct sQuery
    {
        QByteArray data;
        QHostAddress from;
        quint16 port = 0;
    };

    cDiscoveryResponder() { mSocket.bind(QHostAddress(QHostAddress::LocalHost), 0); }

    quint16 Port() const { return mSocket.localPort(); }

    using Script = std::function<QList<QByteArray>(int queryNumber)>;
    void SetScript(Script script) { mScript = std::move(script); }
    // The same answers to every query.
    void SetAnswers(QList<QByteArray> answers)
    {
        mScript = [answers](int) { return answers; };
    }
    // The answers to the first `count` queries only.
    void SetAnswersUntil(int count, QList<QByteArray> answers)
    {
        mScript = [count, answers](int n) { return n <= count ? answers : QList<QByteArray>(); };
    }

    void Pump()
    {
        while (mSocket.hasPendingDatagrams()) {
            sQuery query;
            query.data.resize(qMax<qint64>(mSocket.pendingDatagramSize(), 0));
            const qint64 size = mSocket.readDatagram(query.data.data(), query.data.size(), &query.from, &query.port);
            if (size < 0)
                return;
            query.data.truncate(size);
            queries.append(query);
            Answer(query);
        }
    }

    void Attach(cMultiUnitFinder& multi)
    {
        const QList<cUnitFinder*> finders = multi.findChildren<cUnitFinder*>();
        for (cUnitFinder* finder : finders) {
            if (QTimer* timer = finder->findChild<QTimer*>())
                QObject::connect(timer, &QTimer::timeout, timer, [this] { Pump(); });
        }
    }

    // Sends a datagram to the port a query came from.
    void SendTo(const sQuery& query, const QByteArray& data) { mSocket.writeDatagram(data, query.from, query.port); }

    QList<sQuery> queries;

private:
    void Answer(const sQuery& query)
    {
        if (!mScript)
            return;
        const QList<QByteArray> answers = mScript(queries.size());
        for (const QByteArray& answer : answers)
            SendTo(query, answer);
    }

    QUdpSocket mSocket;
    Script mScript;
};
