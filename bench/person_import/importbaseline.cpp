/*
 * Times bare person look-ups and grouped writes against a scratch store, which it reaches by
 * switching KORVANE_CONFIG_DIR for the duration.
 */
#include "importbaseline.h"

#include <QElapsedTimer>

#include "koina/cglobaldatacenter.h"
#include "meridmodel/acsuserdatamanager.h"

namespace {
// The import's group of persons written in one transaction.
constexpr int kImportGroup = 1000;
} // namespace

bool MeasureImportBaseline(const QVector<MeridModel::_PERSON>& taken, int listRows, const QString& scratchDir,
                           ImportBaseline& result)
{
    const QByteArray before = qgetenv("KORVANE_CONFIG_DIR");
    qputenv("KORVANE_CONFIG_DIR", scratchDir.toUtf8());
    bool ok = false;
    {
        MeridModel::ACSUserDataManager store;
        if (store.InitDatabase() == 0) {
            ok = true;
            QElapsedTimer timer;
            timer.start();
            int group = 0;
            for (int row = 0; ok && row < listRows; ++row) {
                // Rows past the last person wrap round: with 20,000 persons, row 20,000 looks up
                // the first again. The modulo needs a non-empty list.
                const MeridModel::_PERSON& person = taken.at(row % taken.size());
                store.bCheckPersonIDIsExist(person.personId);
                if (row < taken.size() && (row + 1) % kImportGroup == 0) {
                    ok = store.AddPersonInfoToDB(taken.mid(group * kImportGroup, kImportGroup)) == 0;
                    ++group;
                }
            }
            // Writes the remainder: of 2,500 persons, rows 999 and 1999 wrote two groups, leaving
            // 500 from index 2000.
            if (ok && group * kImportGroup < taken.size())
                ok = store.AddPersonInfoToDB(taken.mid(group * kImportGroup)) == 0;
            result.seconds = double(timer.nsecsElapsed()) / 1e9;
        }
    }
    // The store's block has closed, so it was destroyed with the scratch folder still set.
    qputenv("KORVANE_CONFIG_DIR", before);
    return ok;
}
