#pragma once

#include <QBuffer>
#include <QByteArray>

#include "System/qrestoreandbackup.h"

// One block of a settings file, as the export writes it (a name, a file's content, the version).
inline QByteArray SettingsBlock(const QByteArray& data)
{
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QRestoreAndBackup::WriteBlock(data, &buffer);
    return out;
}
