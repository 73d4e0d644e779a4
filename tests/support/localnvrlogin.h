#pragma once

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QtTest>

#include "koina/localnvrplace.h"

// Writes the users of a fresh local NVR program with a login the test knows: "admin" / "admin".
// Failures are recorded against the running test.
inline void SeedLocalNvrLogin()
{
    const QJsonObject admin =
        Koina::LocalNvrUser(QStringLiteral("admin"), QStringLiteral("admin"), QStringLiteral("test-salt"));
    QSaveFile file(Koina::LocalNvrStatePathIn(Koina::LocalNvrDataDir()));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(QJsonObject{{QStringLiteral("users"), QJsonArray{admin}}}).toJson());
    QVERIFY(file.commit());
}
