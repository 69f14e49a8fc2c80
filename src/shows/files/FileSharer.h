#pragma once

#include <QObject>
#include <QString>

class QQuickItem;

// Hands a show to another application as one zip archive: name + ".zip" in the share
// folder "OrvaneFileSharer" of the per-user temporary folder, then the platform's share
// facility (the shows environment's ShareFile, with the title "Sharing " + name).
//
// The temporary folder may be shared with other users (/tmp), so the share folder is
// used only when it is a real folder of this user, and is kept owner-only. The archive
// takes the show's name only when that is a plain file name (no separator, no control
// character, no leading dot), else the show folder's name, and always lies directly in
// the share folder.
class cFileSharer : public QObject
{
    Q_OBJECT
public:
    explicit cFileSharer(QObject* parent = nullptr);

    // TempPath + "/OrvaneFileSharer", made (owner-only) when missing.
    static QString ShareFolder();
    // The archive's name without ".zip".
    static QString ArchiveBaseName(const QString& folder, const QString& name);
    // 0 once the archive is made and handed over; -1 (logged) when the share folder
    // cannot be used or the archive failed (a partial one is deleted). A previous
    // archive of the same name is replaced. parentItem anchors a share picker where the
    // platform has one.
    static int ShareDirectory(const QString& folder, const QString& name, QQuickItem* parentItem);
};
