#pragma once

#include <QByteArray>
#include <QString>

// One member of a written zip package (a workbook's sheet XML, say) as stored; empty when the package or
// the member cannot be read.
QByteArray PackageEntry(const QString& package, const char* name);
