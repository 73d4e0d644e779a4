#pragma once

#include <QCoreApplication>
#include <QString>

// What keeps a captured picture from being stored, told to the operator with the path it concerns and the
// reason; a single capture and a continuous capture tell it in the same words.
class CaptureFailure
{
    Q_DECLARE_TR_FUNCTIONS(CaptureFailure)
public:
    enum class Kind { Single, Continuous };
    enum class Folder { Usable, CannotBeMade, NotAFolder };

    // Makes the capture folder with its missing parents when it does not exist; what stands in its way when
    // it cannot be used.
    static Folder PrepareFolder(const QString& folder);
    // The message for a capture folder that cannot be used (not for a usable one).
    static QString FolderText(Kind kind, Folder problem, const QString& folder);
    // The message for a file the disk did not take: full, or a folder that cannot be written.
    static QString DiskRefusedText(Kind kind, const QString& path);
};
