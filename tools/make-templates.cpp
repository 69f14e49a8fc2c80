// Writes the console template states into the folder given on the command line.

#include "state/live/TemplateState.h"

#include <QDir>
#include <QString>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "%s: cannot create %s\n", argv[0], argv[1]);
        return 1;
    }
    if (!WriteTemplateStates(folder))
        return 1;
    for (const sTemplateStateFile& t : kTemplateStateFiles)
        std::printf("%s\n", qPrintable(QDir(folder).filePath(QString::fromLatin1(t.fileName))));
    return 0;
}
