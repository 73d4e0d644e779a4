#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace MeridModel {
class ACSUserDataManager;
}

// What persons and departments deleted outside the client left behind in an installation's stores: keys whose
// own rows are gone while other rows still name them. Person 1 is stored, in department 2, which is gone.
namespace LeftoverKeys {

// Person codes 2 to 6: named by an access record, a person link, a controller's rights, a door group, a face.
QList<qint64> PersonCodes();
// Department ids 2 and 3: named by person 1 and by a department link. Department 1 ("Office") is stored.
QList<qint64> DepartmentIds();

// Writes them into the stores of the configuration folder (the person store, its authority tables and the
// device-person file open already). False when a store could not be written.
bool Write(MeridModel::ACSUserDataManager& store, const QString& configDir);
// Names the five codes from first on as PersonCodes() names 2 to 6; those codes.
QList<qint64> NamePersonCodes(MeridModel::ACSUserDataManager& store, const QString& configDir, qint64 first);

// The tables of the other stores (records, links, controllers' rights) and the door groups whose rows name
// the person code.
QStringList RowsNamingPerson(MeridModel::ACSUserDataManager& store, const QString& configDir, qint64 code);

} // namespace LeftoverKeys
