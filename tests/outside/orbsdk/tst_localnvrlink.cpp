/*
 * Checks that a request over a local socket ends in kNoAnswer when nobody listens at the path and
 * when a server listens but stays silent.
 */
#include <QLocalServer>
#include <QTemporaryDir>
#include <QtTest>

#include "orbsdk/localnvrlink.h"

using OrbSdk::LocalNvrLink;

class TestLocalNvrLink : public QObject
{
    Q_OBJECT
private slots:
    void noAnswerWithinTheTimeIsAFailure();
};

void TestLocalNvrLink::noAnswerWithinTheTimeIsAFailure()
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/nvr.sock");
    LocalNvrLink::Request request;
    request.record = QStringLiteral("DevConfig_Online");
    // Filled beforehand, so the emptiness check shows that a failed exchange clears the caller's
    // fields instead of leaving old ones.
    QJsonObject fields{{QStringLiteral("stale"), 1}};
    // Nobody listens.
    QCOMPARE(LocalNvrLink::ExchangeAt(path, request, &fields, 300), LocalNvrLink::kNoAnswer);
    QVERIFY(fields.isEmpty());
    // A peer that takes the connection and never answers.
    QLocalServer silent;
    QVERIFY(silent.listen(path));
    QCOMPARE(LocalNvrLink::ExchangeAt(path, request, &fields, 300), LocalNvrLink::kNoAnswer);
}

QTEST_GUILESS_MAIN(TestLocalNvrLink)
#include "tst_localnvrlink.moc"
