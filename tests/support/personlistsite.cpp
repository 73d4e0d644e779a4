/*
 * Sets up a person store, an authority database and the persons page on top of them, and offers
 * helpers to add departments and look up what was stored. The constructor opens the store first,
 * since the authority database takes its handle, and fills the page last. The PersonListFiles
 * functions make pictures and workbooks for a test to feed in.
 */
#include "support/personlistsite.h"

#include <QBuffer>
#include <QImage>

#include "facetta/zrexcelfunction.h"

PersonListSite::PersonListSite()
{
    store.InitDatabase();
    store.InitPersonIDAndCardNoFromDB();
    store.InitDepFromDepTable();
    rights.InitDatabase(store.GetSqliteHandle());
    ACSServices services;
    // The services hold plain pointers to members of this struct; page is declared after them, so
    // it is destroyed before them.
    services.personStore = &store;
    services.rightManager = &rights;
    page.reset(new ACSUserManagerWidget(services));
    page->resize(1320, 771);
    page->Init();
    page->RefreshPersonList();
}

QString PersonListSite::PicturePath(const QString& name) const
{
    return env.ConfigDir() + QLatin1String("/PersonPic/") + name;
}

// Walks the path from the top, so a parent exists before its child: Site\Hall first handles Site,
// then Site\Hall. The id of the last level is returned.
qint64 PersonListSite::Department(const QString& path)
{
    qint64 id = 0;
    QStringList levels;
    for (const QString& level : path.split(QLatin1Char('\\'))) {
        levels.append(level);
        MeridModel::_DepartmentnodeInfo department = store.ChangeStringToDepStu(levels.join(QLatin1Char('\\')));
        if (!store.CheckDepIsExist(department)) {
            department.id = store.GetNewDepID();
            store.AddDepartmentInfoToDepDB(department.id, department);
            store.AddDepartmentInfo(department);
            store.UpdateMaxDepID(department.id);
        }
        id = department.id;
    }
    return id;
}

bool PersonListSite::HasDepartment(const QString& path) const
{
    MeridModel::_DepartmentnodeInfo department = store.ChangeStringToDepStu(path);
    return store.CheckDepIsExist(department);
}

MeridModel::_PERSON PersonListSite::Person(const QString& personId) const
{
    MeridModel::_PERSON person;
    const qint64 code = store.GetPersonCode(personId);
    if (code != 0)
        store.GetPersonByID(static_cast<unsigned int>(code), person);
    return person;
}

namespace PersonListFiles {

QByteArray Picture(int atLeast)
{
    QImage image(40, 30, QImage::Format_RGB32);
    // The factors keep red and green within 0 to 255: at most 39 * 6 = 234 and 29 * 8 = 232.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 6, y * 8, (x * y) % 256));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    if (bytes.size() < atLeast)
        bytes.append(QByteArray(atLeast - bytes.size(), '\0'));
    return bytes;
}

bool WriteWorkbook(const QString& path, const QList<QStringList>& rows, int columns)
{
    if (columns <= 0)
        for (const QStringList& row : rows)
            columns = qMax(columns, row.size());
    Facetta::ZrExcelFunction excel;
    if (!excel.OpenExcel(path, true))
        return false;
    excel.BeginAddMemory(columns, 1, 1);
    // Cells go in row by row, exactly columns of them for each row. value() gives an empty string
    // past a row's end; with columns set to 3, a row of five loses its last two.
    for (const QStringList& row : rows)
        for (int column = 0; column < columns; ++column)
            excel.AddCellValue(row.value(column));
    return excel.EndAddMemoryAndSave() && excel.SaveExcel();
}

QStringList Header()
{
    return {"Num", "Name", "Card No.", "Card Type", "Department", "Finger Name 1", "Finger Property 1",
            "Finger Name 2", "Finger Property 2", "Finger Name 3", "Finger Property 3", "Pic Path"};
}

} // namespace PersonListFiles
