// The persons page's export: the persons the list holds on all its pages, as a workbook or a text file that the import
// reads back, with their photos copied beside it.
#include "ACS/ACSUserManager/acsusermanagerwidget.h"

#include <QScopedValueRollback>

#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardItemModel>
#include <QTextStream>

#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "ACS/ACSMainControl/acsphotofilename.h"
#include "ACS/ACSUserManager/personcsvrecord.h"
#include "View/Common/asksavefilepath.h"
#include "View/Common/spreadsheetcelltext.h"
#include "View/Common/vudevefunc.h"
#include "facetta/zrexcelfunction.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxsingleton.h"
#include "meridmodel/acsuserdatamanager.h"
#include "wkl/dprintlog.h"
#include "os/oswholefile.h"

namespace {

const int kColumns = 12;
const int kProgressSteps = 20;
const int kMaxCsvFingerprints = 4500;
// An older spreadsheet generation holds 65,536 rows a sheet: a longer export goes on in a second workbook.
const int kOldGenerationRows = 65535;
const int kFirstWorkbookRows = 50000;

QStringList HeaderTexts()
{
    return {ACSUserManagerWidget::tr("Num"),           ACSUserManagerWidget::tr("Name"),
            ACSUserManagerWidget::tr("Card No."),      ACSUserManagerWidget::tr("Card Type"),
            ACSUserManagerWidget::tr("Department"),    ACSUserManagerWidget::tr("Finger Name 1"),
            ACSUserManagerWidget::tr("Finger Property 1"), ACSUserManagerWidget::tr("Finger Name 2"),
            ACSUserManagerWidget::tr("Finger Property 2"), ACSUserManagerWidget::tr("Finger Name 3"),
            ACSUserManagerWidget::tr("Finger Property 3"), ACSUserManagerWidget::tr("Pic Path")};
}

QString SelectExportFile(QWidget* parent)
{
    const QString excelFilter = Facetta::AxExcelFunction::GetExcelFileFilter(false);
    const QString csvFilter = ACSUserManagerWidget::tr("CSV files (*.csv)");
    const QString filter = excelFilter.isEmpty() ? csvFilter : excelFilter + QLatin1String(";;") + csvFilter;
    return AskSaveFilePath(parent, ACSUserManagerWidget::tr("Save as..."), ACSUserManagerWidget::tr("Person List"),
                           filter);
}

// The workbook's header row, styled as such, then the body style for the rows that follow.
bool WriteWorkbookHeader(Facetta::AxExcelFunction& excel)
{
    excel.SetCellHeaderProperty();
    excel.BeginAddMemory(kColumns, 1, 1);
    for (const QString& text : HeaderTexts())
        excel.AddCellValue(text);
    if (!excel.EndAddMemoryAndSave())
        return false;
    excel.SetCellContextProperty();
    excel.BeginAddMemory(kColumns, 2, 1);
    return true;
}

} // namespace

void ACSUserManagerWidget::OnClickExport()
{
    if (m_bFileTaskRunning)
        return;
    const QScopedValueRollback<bool> running(m_bFileTaskRunning, true);
    const QString path = SelectExportFile(this);
    if (path.isEmpty())
        return;
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    const QString suffix = dot < 0 ? QString() : path.mid(dot);
    if (suffix == QLatin1String(".xls") || suffix == QLatin1String(".xlsx"))
        ExportExcelFile(path);
    else if (suffix == QLatin1String(".csv"))
        ExportCSVFile(path);
}

void ACSUserManagerWidget::GetListedPersonCodes(QList<int>& codes) const
{
    codes.clear();
    if (!m_pItemModel)
        return;
    for (int row = 0; row < m_pItemModel->rowCount(); ++row)
        codes.append(m_pItemModel->index(row, ColPersonId).data(Qt::UserRole).toInt());
}

bool ACSUserManagerWidget::ExportListedPersons(const QString& caption, const ExportPersonWriter& write)
{
    MeridModel::ACSUserDataManager* store = m_services.personStore;
    const int total = store->GetAllPersonCount();
    if (m_services.rightManager)
        m_services.rightManager->BeginDownloadProgress(this, tr("Finish."), caption, true);
    SetProgressStep(0);
    // Read once: every person of a long export looks its department up.
    const QMap<qint64, MeridModel::_DepartmentnodeInfo> departments = store->GetMapDepartmentInfo();
    // Every page of the list is written, not only the one on screen: the persons of the department or the
    // search that the list shows. Without a list opened, the rows the table holds.
    QSet<qint64> listedCodes;
    if (!store->GetResultPersonCodes(listedCodes)) {
        QList<int> listed;
        GetListedPersonCodes(listed);
        for (int code : listed)
            listedCodes.insert(code);
    }
    int step = 1;
    int written = 0;
    bool ok = true;
    for (int page = 0; ok && page <= total / kQueryBlockSize; ++page) {
        QCoreApplication::processEvents();
        std::vector<MeridModel::_PERSON> persons;
        store->QueryPersonInfoFromDB(page, persons);
        QCoreApplication::processEvents();
        if (step == 1)
            SetProgressStep(1);
        for (const MeridModel::_PERSON& person : persons) {
            const MeridModel::_DepartmentnodeInfo department = departments.value(person.departmentId);
            if (department.id == 0 || !listedCodes.contains(person.personCode))
                continue;
            if (!write(person, store->ChangeDepStuToString(department))) {
                ok = false;
                break;
            }
            ++written;
        }
        if (written > step * (total / kProgressSteps)) {
            ++step;
            if (step < kProgressSteps)
                SetProgressStep(step);
        }
    }
    if (m_services.rightManager)
        m_services.rightManager->EndDownloadProgress(QString());
    return ok;
}

QStringList ACSUserManagerWidget::ExportRowTexts(const MeridModel::_PERSON& person, const QString& department) const
{
    return {person.personId,
            m_services.personStore->GetShowCardNumber(person.cardNo),
            GetCardTypeName(person.cardType),
            department};
}

void ACSUserManagerWidget::ExportExcelFile(const QString& path)
{
    MeridModel::ACSUserDataManager* store = m_services.personStore;
    const int total = store->GetAllPersonCount();
    if (total < 1)
        return;
    Facetta::AxExcelFunction excel(nullptr);
    if (excel.IsHasError()) {
        LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), excel.GetErrorMsg(), 1024);
        return;
    }
    bool continuation =
        total > kOldGenerationRows && Facetta::AxExcelFunction::CheckExcelVersion() == Facetta::AxExcelOld;
    // Card numbers and fingerprint templates are for the operator alone, wherever the file is put.
    if (!excel.OpenExcel(path, true, Os::WholeFile::Rights::OwnerOnly)) {
        LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), tr("Failure to open,be sure to close file."), 16384);
        return;
    }
    const QString folder = QFileInfo(path).absolutePath();
    // The continuation workbook is written beside the first and both are saved at the end, so that a
    // continuation that cannot be opened fails the export before any file was replaced.
    Facetta::AxExcelFunction second(nullptr);
    const QString name = QFileInfo(path).fileName();
    const QString secondPath = path.left(path.size() - name.size()) + QLatin1String("1_") + name;
    Facetta::AxExcelFunction* current = &excel;
    bool failed = !WriteWorkbookHeader(excel);
    int rows = 0;
    const bool exported = !failed && ExportListedPersons(tr("Exportting Person"), [&](const MeridModel::_PERSON& person,
                                                                                          const QString& department) {
        const QStringList texts = ExportRowTexts(person, department);
        QStringList cells{texts.at(0), person.name, texts.at(1), texts.at(2), texts.at(3)};
        for (const MeridModel::PersonFingerprint& finger : person.fingerprints)
            cells << finger.name << finger.data;
        if (!person.photoFile.isEmpty())
            ExportPersonPicture(person, folder);
        cells << person.photoFile;
        // Names and fingerprint texts come from the operator's lists.
        for (const QString& cell : SpreadsheetCellText::ForWorkbookAll(cells))
            current->AddCellValue(cell);
        ++rows;
        if (continuation && rows >= kFirstWorkbookRows) {
            continuation = false;
            if (!second.OpenExcel(secondPath, true, Os::WholeFile::Rights::OwnerOnly)
                || !WriteWorkbookHeader(second)) {
                WKL_LOG(2, "ExportClientlogToExcel:: write xls file's head fail");
                return false;
            }
            current = &second;
        }
        return true;
    });
    failed = failed || !exported || !excel.SaveExcel() || (current == &second && !second.SaveExcel());
    if (failed) {
        excel.CloseExcel();
        second.CloseExcel();
        LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), tr("Export failed!"), 16384);
        return;
    }
    LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->AddFileNotification(tr("It's successful to export."),
                                                                                path);
}

void ACSUserManagerWidget::ExportCSVFile(const QString& path)
{
    MeridModel::ACSUserDataManager* store = m_services.personStore;
    if (path.isEmpty() || store->GetAllPersonCount() < 1)
        return;
    // Written beside the target and put in its place only once whole: a failed export keeps an older file.
    // Card numbers and fingerprint templates are for the operator alone, wherever the file is put.
    Os::WholeFile file(path);
    if (!file.Open(Os::WholeFile::Rights::OwnerOnly, QIODevice::WriteOnly | QIODevice::Text)) {
        LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), tr("Cannot open file for writing."), 16384);
        return;
    }
    const QString folder = QFileInfo(path).absolutePath();
    QTextStream stream(&file);
    stream.setCodec("UTF-8");
    stream.setGenerateByteOrderMark(false);
    stream << PersonCsvRecord::JoinFields(HeaderTexts()) << '\n';
    int fingerprints = 0;
    const bool exported = ExportListedPersons(tr("Exportting Person"), [&](const MeridModel::_PERSON& person,
                                                                           const QString& department) {
        const QStringList texts = ExportRowTexts(person, department);
        QStringList fields{texts.at(0), person.name, texts.at(1), texts.at(2), texts.at(3)};
        for (const MeridModel::PersonFingerprint& finger : person.fingerprints) {
            if (fingerprints < kMaxCsvFingerprints && !finger.name.isEmpty()) {
                fields << finger.name << finger.data;
                ++fingerprints;
            } else {
                fields << QString() << QString();
            }
        }
        if (!person.photoFile.isEmpty())
            ExportPersonPicture(person, folder);
        fields << person.photoFile;
        stream << PersonCsvRecord::JoinFields(SpreadsheetCellText::NeutraliseAll(fields)) << '\n';
        return stream.status() == QTextStream::Ok;
    });
    stream.flush();
    if (!exported || stream.status() != QTextStream::Ok || !file.Commit()) {
        LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), tr("Export failed!"), 16384);
        return;
    }
    LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->AddFileNotification(tr("It's successful to export."),
                                                                                path);
}

void ACSUserManagerWidget::ExportPersonPicture(const MeridModel::_PERSON& person, const QString& folder)
{
    if (person.photoFile.isEmpty())
        return;
    const QString source =
        CombinePath(ACSPersonPicFolder(), person.photoFile);
    if (!QFileInfo::exists(source))
        return;
    char buffer[260];
    QStringToAnsiBuffer(folder, buffer, sizeof(buffer));
    if (CreateMultiLevelDir(buffer) != 0)
        return;
    CopyFileW(source, CombinePath(folder, person.photoFile));
}
