#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// One folder a start copied the stores under another key into. It counts as made only once its list is
// written, last, naming each file with its size and digest: a folder cut short by a full disk or a killed
// start has no list, or files that do not match it, and is never named as kept.
class SecretsUnderAnotherKeyCopy
{
public:
    // The name of the list inside the folder.
    static QString ListName();

    // Copies each of names (relative to configDir) that is a file there into a new owner-only folder named
    // prefix and a time stamp, "code.dat" taken from keyFrom instead when it is given, then writes the list.
    // The folder; empty when a file could not be copied whole, in which case nothing of it is left.
    static QString Make(const QString& configDir, const QString& prefix, const QStringList& names,
                        const QString& keyFrom = QString());

    // True when the folder's list can be read and every file it names is in the folder as listed.
    static bool IsWhole(const QString& folder);
    // The files the list of a whole folder names, relative to it; empty for a folder that is not whole.
    static QStringList Files(const QString& folder);
    // The whole folders of configDir whose names start with prefix, the newest first.
    static QStringList WholeFolders(const QString& configDir, const QString& prefix);
    // True when a whole folder of configDir named with prefix holds a file of that name with these bytes.
    static bool Holds(const QString& configDir, const QString& prefix, const QString& name, const QByteArray& bytes);
};
