/*
 * Makes a repeatable person list of any length, writes it as CSV or as a workbook, and times its
 * import through the persons page. Both writers take the header and then the rows from the same
 * two functions, so the two formats carry the same cells. The import runs against a store opened
 * under a given configuration folder, with every dialog answered by hooks, while a short timer on
 * the same thread records how long the event loop was held up.
 */
#include "support/personlistimport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QTimer>

#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "ACS/ACSMainControl/acsservices.h"
#include "ACS/ACSUserManager/acsusermanagerwidget.h"
#include "facetta/zrexcelfunction.h"
#include "lxgui/lxmodalhook.h"
#include "meridmodel/acsuserdatamanager.h"

namespace Bench {

namespace {
constexpr int kDepartments = 50;
constexpr int kColumns = 12;
constexpr int kTickMs = 5;
} // namespace

QStringList PersonListHeader()
{
    return {"Num", "Name", "Card No.", "Card Type", "Department", "Finger Name 1", "Finger Property 1",
            "Finger Name 2", "Finger Property 2", "Finger Name 3", "Finger Property 3", "Pic Path"};
}

// Rows count from 1, and persons must not be zero because it divides. The content depends on the
// person alone, so a repeated person gives an identical row.
QStringList PersonListRow(int row, int persons)
{
    // With 1000 persons, row 1000 gives person 1000 and row 1001 gives person 1 again.
    const int person = (row - 1) % persons + 1;
    return {QString::number(person),
            QStringLiteral("Person %1").arg(person),
            QString::number(0x10000000 + person, 16).toUpper(),
            QString(),
            QStringLiteral("Site\\Hall %1").arg(person % kDepartments),
            QStringLiteral("thumb"),
            QString(1080, QLatin1Char('A' + person % 26)),
            QString(),
            QString(),
            QString(),
            QString(),
            QString()};
}

// Cells are joined without quoting, which holds only while no cell contains a comma, a quote or a
// line break.
bool WritePersonListCsv(const QString& path, int rows, int persons)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(PersonListHeader().join(QLatin1Char(',')).toUtf8() + "\n");
    for (int row = 1; row <= rows; ++row)
        file.write(PersonListRow(row, persons).join(QLatin1Char(',')).toUtf8() + "\n");
    return file.error() == QFile::NoError;
}

bool WritePersonListWorkbook(const QString& path, int rows, int persons)
{
    Facetta::ZrExcelFunction excel;
    if (!excel.OpenExcel(path, true))
        return false;
    // Cells follow as one run with no row marks from here, so the header and each row must supply
    // exactly kColumns cells, empty ones included.
    excel.BeginAddMemory(kColumns, 1, 1);
    for (const QString& cell : PersonListHeader())
        excel.AddCellValue(cell);
    for (int row = 1; row <= rows; ++row) {
        for (const QString& cell : PersonListRow(row, persons))
            excel.AddCellValue(cell);
    }
    return excel.EndAddMemoryAndSave() && excel.SaveExcel();
}

bool ImportThroughPersonsPage(const QString& configDir, const QString& list, PageImportFigures& figures)
{
    const QByteArray previous = qgetenv("KORVANE_CONFIG_DIR");
    qputenv("KORVANE_CONFIG_DIR", QFile::encodeName(configDir));
    bool opened = false;
    {
        MeridModel::ACSUserDataManager store;
        if (store.InitDatabase() == 0) {
            opened = true;
            store.InitPersonIDAndCardNoFromDB();
            store.InitDepFromDepTable();
            RightManagerAnalyse rights;
            rights.InitDatabase(store.GetSqliteHandle());
            ACSServices services;
            services.personStore = &store;
            services.rightManager = &rights;
            // Declared last, the page is destroyed first, before the services, rights and store it
            // works with.
            ACSUserManagerWidget page(services);
            page.resize(1320, 771);
            page.show();
            page.Init();
            page.RefreshPersonList();
            // Handles the events pending from showing the page, so that they do not count in the
            // timed import.
            QCoreApplication::processEvents();

            LXGUI::LXModalHook::SetDialogAnswerer([list](QDialog* dialog) {
                auto* files = qobject_cast<QFileDialog*>(dialog);
                if (!files)
                    return int(QDialog::Rejected);
                files->selectFile(list);
                return int(QDialog::Accepted);
            });
            LXGUI::LXModalHook::SetMessageBoxAnswerer([&figures](const LXGUI::MessageBoxRequest& request) {
                figures.outcome = request.text;
                return 0;
            });
            QElapsedTimer tickClock;
            qint64 lastTick = 0;
            QTimer ticker;
            ticker.setTimerType(Qt::PreciseTimer);
            QObject::connect(&ticker, &QTimer::timeout, [&] {
                const qint64 now = tickClock.nsecsElapsed();
                // Ticks at 10 ms and 47 ms give a stall of 37 - 5 = 32 ms. The figure only ever
                // rises, so the caller should pass fresh figures for each import.
                figures.maxStallMs = qMax(figures.maxStallMs, double(now - lastTick) / 1e6 - kTickMs);
                lastTick = now;
            });
            QElapsedTimer timer;
            timer.start();
            tickClock.start();
            ticker.start(kTickMs);
            page.OnClickImport();
            // The outcome box is answered at once: the gap up to it counts too.
            figures.maxStallMs =
                qMax(figures.maxStallMs, double(tickClock.nsecsElapsed() - lastTick) / 1e6 - kTickMs);
            ticker.stop();
            figures.seconds = double(timer.nsecsElapsed()) / 1e9;
            // The message box hook holds a reference to the caller's figures, so it must not
            // outlast this call.
            LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
            LXGUI::LXModalHook::SetMessageBoxAnswerer(nullptr);
            // Counts everyone in the store, which equals the persons imported only if the store
            // began empty.
            figures.taken = store.GetAllPersonCount();
        }
    }
    qputenv("KORVANE_CONFIG_DIR", previous);
    return opened;
}

} // namespace Bench
