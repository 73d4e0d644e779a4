#pragma once

#include <memory>

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "ACS/ACSUserManager/acsusermanagerwidget.h"
#include "meridmodel/acsuserdatamanager.h"
#include "support/korvanetestenv.h"

// One installation for the person list tests: its configuration folder, person store, authority database
// and persons page, shown at the size the module gives it.
struct PersonListSite
{
    KorvaneTestEnv env;
    MeridModel::ACSUserDataManager store;
    RightManagerAnalyse rights;
    std::unique_ptr<ACSUserManagerWidget> page;

    PersonListSite();

    QString PicturePath(const QString& name) const;
    // The department of that path ("Site\\Hall"), each level added where it is missing; its id.
    qint64 Department(const QString& path);
    bool HasDepartment(const QString& path) const;
    // The stored person of that ID; code 0 when there is none.
    MeridModel::_PERSON Person(const QString& personId) const;
};

namespace PersonListFiles {

// A readable JPEG picture, padded to at least that many bytes (a reader stops at the picture's end marker).
QByteArray Picture(int atLeast = 0);
// A workbook of the rows, each as wide as the widest given (or columns, when set), short rows padded.
bool WriteWorkbook(const QString& path, const QList<QStringList>& rows, int columns = 0);
// The columns as an export names them.
QStringList Header();

} // namespace PersonListFiles
