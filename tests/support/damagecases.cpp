/*
 * Builds the data rows for damaged store files and checks the notes a store leaves about them.
 * Both checks return an empty string when all is well and the reason otherwise, so a test that
 * compares with an empty string shows the reason when it fails.
 */
#include "support/damagecases.h"

#include <QStringList>
#include <QtTest>

#include "facetta/damagedstores.h"

namespace DamageCases {

void AddRows(const QList<QPair<const char*, QByteArray>>& forms)
{
    QTest::addColumn<QByteArray>("damaged");
    QTest::addColumn<bool>("backup");
    // Two forms give four rows, each form with a good backup first and then without.
    for (const auto& form : forms) {
        QTest::newRow(qPrintable(QStringLiteral("%1, good backup").arg(QLatin1String(form.first)))) << form.second << true;
        QTest::newRow(qPrintable(QStringLiteral("%1, no backup").arg(QLatin1String(form.first)))) << form.second << false;
    }
}

QString NoteMismatch(const QString& text, const QString& path, bool restored)
{
    const QString outcome = restored ? QStringLiteral("restored from the backup copy") : QStringLiteral("no usable backup copy");
    if (!text.contains(path + QStringLiteral(".damaged-")) || !text.contains(outcome))
        return QStringLiteral("not told where %1 was kept, or not that it was %2: %3").arg(path, outcome, text);
    return QString();
}

QString OneNoteMismatch(const QString& path, bool restored)
{
    const QStringList notes = Facetta::DamagedStores::TakeNotes();
    // No note and several notes fail alike, and the text lists what was found.
    if (notes.size() != 1)
        return QStringLiteral("%1 notes: %2").arg(notes.size()).arg(notes.join(QStringLiteral(" | ")));
    return NoteMismatch(notes.first(), path, restored);
}

} // namespace DamageCases
