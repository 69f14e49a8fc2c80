// Discovery: a cMultiUnitFinder with its default one-second interval on three
// loopback addresses (127.0.0.1 to 127.0.0.3, the stand-in for three network
// interfaces), queried by a console stand-in on 127.0.0.1 that answers every
// query. Counts the query datagrams over the window: one per address per second,
// each the 7 bytes "TZ Find", and the console listed once.

#include "BenchOptions.h"

#include "link/discovery/DiscoveryNetwork.h"
#include "link/discovery/MultiUnitFinder.h"

#include <QCoreApplication>
#include <QTimer>
#include <QUdpSocket>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

int main(int argc, char** argv)
{
    double scale = 1.0;
    if (!StartBench("bench_discovery", argc, argv, scale))
        return 2;
    QCoreApplication app(argc, argv);

    const int seconds = std::max(2, int(std::lround(5.0 * scale)));
    const QList<QHostAddress> local = {QHostAddress(QStringLiteral("127.0.0.1")),
        QHostAddress(QStringLiteral("127.0.0.2")), QHostAddress(QStringLiteral("127.0.0.3"))};

    QUdpSocket console;
    if (!console.bind(QHostAddress(QHostAddress::LocalHost), 0)) {
        std::fprintf(stderr, "bench_discovery: cannot bind the console stand-in on 127.0.0.1\n");
        return 2;
    }

    std::map<QString, int> perAddress;
    std::vector<tBenchClock::time_point> times;
    int datagrams = 0;
    int badQueries = 0;
    QObject::connect(&console, &QUdpSocket::readyRead, [&] {
        while (console.hasPendingDatagrams()) {
            char buffer[64];
            QHostAddress from;
            quint16 port = 0;
            const qint64 size = console.readDatagram(buffer, sizeof buffer, &from, &port);
            if (size < 0)
                break;
            times.push_back(tBenchClock::now());
            ++datagrams;
            ++perAddress[from.toString()];
            if (QByteArray(buffer, int(size)) != "TZ Find")
                ++badQueries;
            console.writeDatagram("Bench Desk", from, port);
        }
    });

    const auto network = std::make_shared<cLoopbackDiscoveryNetwork>(console.localPort(), local);
    cMultiUnitFinder finder(nullptr, network);
    const tBenchClock::time_point start = tBenchClock::now();
    finder.AddFinder(QStringLiteral("TZ Find"));
    // Queries go out at 1, 2, ... seconds; stop half a second after the last one.
    QTimer::singleShot(seconds * 1000 + 500, &app, &QCoreApplication::quit);
    app.exec();
    const double elapsed = SecondsSince(start);

    // Gaps between ticks: the queries of one tick arrive together.
    std::vector<double> gaps;
    for (std::size_t i = local.size(); i < times.size(); i += local.size())
        gaps.push_back(std::chrono::duration<double, std::milli>(times[i] - times[i - local.size()]).count());
    std::sort(gaps.begin(), gaps.end());

    const int expected = seconds * int(local.size());
    bool ok = datagrams == expected && badQueries == 0 && finder.Units().size() == 1;
    std::printf("window: %d s of ticks (ran %.2f s), default interval %d ms\n", seconds, elapsed, kDiscoveryIntervalMs);
    std::printf("this computer's usable addresses (not used here): %d\n",
        int(SystemDiscoveryNetwork()->LocalAddresses().size()));
    std::printf("query addresses: %d\n", int(local.size()));
    for (const auto& [address, count] : perAddress) {
        std::printf(
            "  %s: %d datagrams, %.2f per second\n", address.toUtf8().constData(), count, double(count) / seconds);
        ok = ok && count == seconds;
    }
    std::printf("datagrams: %d (expected %d), not \"TZ Find\": %d\n", datagrams, expected, badQueries);
    if (!gaps.empty())
        std::printf(
            "tick gap: min %.1f ms, median %.1f ms, max %.1f ms\n", gaps.front(), gaps[gaps.size() / 2], gaps.back());
    std::printf("units listed: %d (expected 1)\n", int(finder.Units().size()));
    std::printf("result: %s, %.2f datagrams per address per second\n", ok ? "ok" : "FAILED",
        double(datagrams) / (seconds * double(local.size())));
    return ok ? 0 : 1;
}
