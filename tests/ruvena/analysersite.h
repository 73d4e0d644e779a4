#pragma once

#include <cstring>

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include "orbsdk/orbsdk_c.h"
#include "support/simsitefixture.h"

// The site's analysers: one that takes real-time streams, one that analyses files stored on it (two of
// analysis type, one video file).
inline const char* RealTimeAnalyserAddress() { return "192.168.1.90"; }
inline const char* FileAnalyserAddress() { return "192.168.1.91"; }

// The site's platform account as a host hands it over, for the platform at that server address.
inline tagLoginInfo PlatformAccount(const char* server = "192.168.1.200")
{
    tagLoginInfo info;
    std::memset(&info, 0, sizeof info);
    std::strcpy(info.szServerIp, server);
    info.nPort = 9000;
    std::strcpy(info.szUserName, "system");
    std::strcpy(info.szPassword, "Plat@2024");
    return info;
}

// A copy of the default site in dir, with each (from, to) text replaced once: the analysers as a test needs
// them. Empty when the site could not be copied or a text was not found.
inline QString AnalyserSiteCopy(const QTemporaryDir& dir, const QList<QPair<QString, QString>>& edits)
{
    QFile site(SimSiteFixture::DefaultSitePath());
    if (!site.open(QIODevice::ReadOnly))
        return QString();
    QString text = QString::fromUtf8(site.readAll());
    for (const auto& edit : edits) {
        const int at = text.indexOf(edit.first);
        if (at < 0)
            return QString();
        text.replace(at, edit.first.size(), edit.second);
    }
    const QString path = dir.filePath(QStringLiteral("SimSite.xml"));
    QFile copy(path);
    if (!copy.open(QIODevice::WriteOnly) || copy.write(text.toUtf8()) < 0)
        return QString();
    return path;
}
