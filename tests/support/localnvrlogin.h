#pragma once

#include <QCryptographicHash>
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
    const QString salt = QStringLiteral("test-salt");
    const QString hash = QString::fromLatin1(
        QCryptographicHash::hash((salt + QStringLiteral(":admin")).toUtf8(), QCryptographicHash::Sha256).toHex());
    const QJsonObject admin{{QStringLiteral("name"), QStringLiteral("admin")},
                            {QStringLiteral("salt"), salt},
                            {QStringLiteral("hash"), hash},
                            {QStringLiteral("rights"), QJsonArray{QStringLiteral("MHardisk")}}};
    QSaveFile file(Koina::LocalNvrStatePath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(QJsonObject{{QStringLiteral("users"), QJsonArray{admin}}}).toJson());
    QVERIFY(file.commit());
}
