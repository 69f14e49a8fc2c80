// Settings take-over: an earlier version's store of 200 keys and its archived current
// show of 300 scene files (plus the state file) taken over by this version's settings
// object, against a plain file-by-file copy of the same show folder into a fresh folder,
// measured in the same run on the native store under a temporary home.
#include "BenchOptions.h"
#include "LogCounter.h"

#include "shell/settings/PersistentLocalSettings.h"
#include "shows/files/FileIO.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kTakeoverKeys = 200;
constexpr int kTakeoverScenes = 300;
constexpr qint64 kSceneBytes = 131072;
const QString kEarlierName = QStringLiteral("TZ-Stagio V1.5.1 - Rev. 56771");

bool WriteBenchFile(const QString& path, qint64 size, char fill)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(QByteArray(size, fill)) == size;
}

int CopyPlain(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    int copied = 0;
    for (const QString& name : QDir(from).entryList(QDir::Files))
        copied += QFile::copy(from + "/" + name, to + "/" + name) ? 1 : 0;
    return copied;
}

} // namespace

int main(int argc, char** argv)
{
    double scale = 1.0;
    if (!StartBench("bench_settings_takeover", argc, argv, scale))
        return 2;
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toLocal8Bit());
    int qtArgc = 1;
    QCoreApplication app(qtArgc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Orvane"));
    QCoreApplication::setApplicationName(QStringLiteral("TZ-Stagio V1.6.1 - Rev. 92418"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home.path() + "/config");

    {
        QSettings earlier(QStringLiteral("Orvane"), kEarlierName);
        for (int i = 0; i < kTakeoverKeys; ++i)
            earlier.setValue(QStringLiteral("Group%1/Key%2").arg(i / 20).arg(i), i);
        earlier.setValue(QStringLiteral("EULAAccepted"), false);
        earlier.sync();
    }
    const QString parent = QFileInfo(cFileIO::AppLocalDataPath()).absolutePath();
    const QString earlierShow = parent + "/" + kEarlierName + "/CurrentShow";
    QDir().mkpath(earlierShow);
    bool written = WriteBenchFile(earlierShow + "/STATE.DAT", kSceneBytes, 's');
    for (int i = 0; i < kTakeoverScenes; ++i)
        written &= WriteBenchFile(earlierShow + QStringLiteral("/SCENE%1.DAT").arg(i, 3, 10, QChar('0')), kSceneBytes,
            char('a' + i % 26));

    cLogCounter logs;
    auto* settings = new cPersistentLocalSettings(nullptr);
    logs.Reset(); // the settings' application name
    const int rounds = std::max(1, int(3 * scale));
    double plain = 1e9;
    double takeover = 1e9;
    int plainCopied = 0;
    bool taken = true;
    for (int round = 0; round < rounds; ++round) {
        const QString target = home.path() + QStringLiteral("/plain%1").arg(round);
        tBenchClock::time_point start = tBenchClock::now();
        plainCopied = CopyPlain(earlierShow, target);
        plain = std::min(plain, SecondsSince(start));
        start = tBenchClock::now();
        taken &= settings->upgradeSettingsFromVersion(kEarlierName);
        takeover = std::min(takeover, SecondsSince(start));
    }
    const int keys = QSettings().allKeys().size();
    const int files = int(QDir(cFileIO::AppLocalDataPath() + cFileIO::kCurrentShowFolder).entryList(QDir::Files).size());
    delete settings;

    const double ratio = plain > 0.0 ? takeover / plain : 0.0;
    std::printf("earlier store:               %d keys, %d scene files + state (%lld bytes each)\n", kTakeoverKeys,
        kTakeoverScenes, static_cast<long long>(kSceneBytes));
    std::printf("plain copy of the folder:    %.1f ms (baseline, best of %d)\n", plain * 1e3, rounds);
    std::printf("settings take-over:          %.1f ms\n", takeover * 1e3);
    std::printf("ratio to the plain copy:     %.2f\n", ratio);
    std::printf("keys in this version:        %d\n", keys);
    std::printf("show files taken over:       %d (plain copy %d)\n", files, plainCopied);
    std::printf("log lines:                   %d\n", cLogCounter::Count());
    // Every key (the agreement among them) and every file arrive, nothing is logged,
    // and the take-over stays within the 2 s a user waits for at most.
    const bool ok = written && taken && keys == kTakeoverKeys + 1 && files == kTakeoverScenes + 1
        && plainCopied == files && cLogCounter::Count() == 0 && takeover < 2.0;
    std::printf("result: %s\n", ok ? "ok" : "FAILED");
    return ok ? 0 : 1;
}
