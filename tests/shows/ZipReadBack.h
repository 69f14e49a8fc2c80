/*
 * Opens a finished archive through libzip and copies out each entry's name, content and UTF-8
 * flag, so that tests can compare plain values. Read makes a second, raw pass over the same file
 * for the flags and pairs the two results by position, which relies on both following the order of
 * the central directory.
 */
#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include <zip.h>

// An archive read back with libzip (with its consistency checks), for the zip tests.
// The UTF-8 name flag (bit 11 of the general-purpose flags) is read from the central
// directory's own bytes, which libzip does not report.
struct sZipReadBack
{
    struct sEntry
    {
        QString name;
        QByteArray content;
        bool utf8Flag = false;
    };

    // Stays false when libzip refuses the file, so an unreadable archive can be told from one
    // without entries.
    bool opened = false;
    QList<sEntry> entries;

    QStringList names() const
    {
        QStringList list;
        for (const sEntry& entry : entries)
            list << entry.name;
        return list;
    }

    static sZipReadBack Read(const QString& path)
    {
        sZipReadBack result;
        int code = 0;
        zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
        if (!archive)
            return result;
        result.opened = true;
        const QList<bool> flags = Utf8Flags(path);
        const zip_int64_t count = zip_get_num_entries(archive, 0);
        for (zip_int64_t i = 0; i < count; ++i) {
            sEntry entry;
            entry.name = QString::fromUtf8(zip_get_name(archive, zip_uint64_t(i), ZIP_FL_ENC_STRICT));
            entry.utf8Flag = i < flags.size() && flags[i];
            zip_stat_t stat;
            if (zip_stat_index(archive, zip_uint64_t(i), 0, &stat) == 0 && stat.size > 0) {
                if (zip_file_t* file = zip_fopen_index(archive, zip_uint64_t(i), 0)) {
                    entry.content.resize(qsizetype(stat.size));
                    // A failed or partial read puts a marker text in the content, so a comparison
                    // fails instead of working on half-filled bytes.
                    if (zip_fread(file, entry.content.data(), stat.size) != zip_int64_t(stat.size))
                        entry.content = "(short read)";
                    zip_fclose(file);
                }
            }
            result.entries << entry;
        }
        zip_close(archive);
        return result;
    }

private:
    static QList<bool> Utf8Flags(const QString& path)
    {
        QFile file(path);
        QList<bool> flags;
        if (!file.open(QIODevice::ReadOnly))
            return flags;
        const QByteArray bytes = file.readAll();
        const QByteArray central("PK\x01\x02", 4);
        for (qsizetype at = bytes.indexOf(central); at >= 0 && at + 46 <= bytes.size();
             at = bytes.indexOf(central, at + 46)) {
            // Bytes 8 and 9 of a header are the flags, low byte first: 00 08 gives 0x0800, the bit
            // tested below.
            const int bits = uchar(bytes[at + 8]) | uchar(bytes[at + 9]) << 8;
            flags << ((bits & 0x0800) != 0);
        }
        return flags;
    }
};
