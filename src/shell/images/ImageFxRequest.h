#pragma once

#include <QString>
#include <QStringList>

// One id of the "OvImageFX" image provider: <command>(<arguments>). The command is the
// text before the first "(", the arguments the text between it and the first ")", split
// at every "," (an empty piece keeps its place). Argument 0 names a picture in the
// program's resources without its ":/" prefix. The id comes from outside: nothing here
// trusts its length or content.
class cImageFxRequest
{
public:
    explicit cImageFxRequest(const QString& id);

    const QString& Command() const { return mCommand; }
    // False when the "(" or a ")" after it is missing.
    bool HasArgumentList() const { return mHasArgumentList; }
    int ArgumentCount() const { return int(mArguments.size()); }
    // An empty text past the end.
    QString Argument(int index) const;
    // The decimal integer at index; 0 for a piece that is no integer or is missing.
    int Number(int index) const;
    // ":/" + argument 0, or an empty text when argument 0 could name anything outside
    // the resources (empty, "..", a scheme or drive, a backslash).
    QString ResourcePath() const;

private:
    QString mCommand;
    QStringList mArguments;
    bool mHasArgumentList = false;
};
