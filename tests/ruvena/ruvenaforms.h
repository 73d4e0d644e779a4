#pragma once

#include <QDir>
#include <QString>

// The form folder the build lays beside the programs (forms, style file, pictures), as a host hands it to
// the library. Tests that change a form copy it first; this folder is shared by every test.
inline QString RuvenaFormsDir()
{
    QString bin = qEnvironmentVariable("KORVANE_BIN_DIR");
    if (bin.isEmpty())
        bin = QDir(qEnvironmentVariable("KORVANE_BUILD_DIR", QStringLiteral("."))).filePath(QStringLiteral("bin"));
    return QDir(bin).filePath(QStringLiteral("RuvenaForms"));
}

// The style file in that folder.
inline QString RuvenaStyleFileName()
{
    return QStringLiteral("RuvenaStyle.qss");
}
