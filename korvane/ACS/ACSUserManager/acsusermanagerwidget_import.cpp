// The persons page's import: a person list (text file or workbook) becomes persons of the store, with the
// departments it names and the pictures beside it.
#include "ACS/ACSUserManager/acsusermanagerwidget.h"

#include <QScopedValueRollback>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QTextStream>

#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "ACS/ACSMainControl/acsphotofilename.h"
#include "ACS/ACSUserManager/acsusermanagerwidgetform.h"
#include "ACS/ACSUserManager/deptreewidget.h"
#include "ACS/ACSUserManager/personcsvrecord.h"
#include "View/Common/vudevefunc.h"
#include "facetta/zrexcelfunction.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxmodalhook.h"
#include "meridmodel/acsuserdatamanager.h"
#include "wkl/dprintlog.h"

namespace {

const int kGroupSize = 50;
const int kFullColumns = 11;
const int kFiveColumns = 5;
const int kPictureColumn = 12;
const int kProgressSteps = 20;
const qint64 kMinPictureBytes = 512;
const qint64 kMaxPictureBytes = 0x1e000;
const int kListedErrors = 5;
const char kDateFormat[] = "yyyy-MM-dd hh:mm:ss";

// A person ID is the decimal number of a 32-bit code other than the largest; the text is kept as written.
bool IsPersonIdText(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    bool ok = false;
    const qulonglong value = text.toULongLong(&ok);
    return ok && value >= 1 && value <= 4294967294ULL;
}

int CardTypeOfName(const QString& name)
{
    static const char* const kNames[] = {
        QT_TRANSLATE_NOOP("QObject", "VIP Card"),        QT_TRANSLATE_NOOP("QObject", "Visitor Card"),
        QT_TRANSLATE_NOOP("QObject", "Patrol Card"),     QT_TRANSLATE_NOOP("QObject", "Blacklist Card"),
        QT_TRANSLATE_NOOP("QObject", "Intimidate Card"), QT_TRANSLATE_NOOP("QObject", "Mather Card")};
    for (int i = 0; i < int(sizeof(kNames) / sizeof(kNames[0])); ++i) {
        if (name == QObject::tr(kNames[i]))
            return i + 1;
    }
    return 0;
}

void SetValidity(MeridModel::_PERSON& person)
{
    const QDate today = QDate::currentDate();
    person.validFrom = QDateTime(today, QTime(0, 0, 0));
    // 29 February ten years on is 28 February, so that such a person still gets an end of validity.
    person.validTo = QDateTime(today.addYears(10), QTime(23, 59, 59));
}

QString SelectImportFile(QWidget* parent)
{
    QFileDialog dialog(parent, ACSUserManagerWidget::tr("Select a File"), ACSUserManagerWidget::tr("Person List"),
                       ACSUserManagerWidget::tr("EXCEL files (*.xls *.xlsx);;CSV files (*.csv)"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    if (LXGUI::LXModalHook::ExecDialog(&dialog) != QDialog::Accepted)
        return QString();
    return dialog.selectedFiles().value(0);
}

} // namespace

void ACSUserManagerWidget::OnClickImport()
{
    if (m_bFileTaskRunning)
        return;
    const QScopedValueRollback<bool> running(m_bFileTaskRunning, true);
    const QString path = SelectImportFile(this);
    if (path.isEmpty())
        return;
    m_importFolder = QFileInfo(path).absolutePath();
    ClearImportErrors();
    m_importPending.clear();
    m_importPendingCards.clear();

    const int dot = path.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot < 0 ? QString() : path.mid(dot);
    if (extension == QLatin1String(".xls") || extension == QLatin1String(".xlsx")) {
        if (!ImportExcelFile(path))
            return;
    } else if (extension == QLatin1String(".csv")) {
        ImportCSVFile(path);
    } else {
        // The dialog's filter lets other names through (an upper-case extension): say so rather than
        // report an import that read nothing as a success.
        AddImportError(tr("The format of the import file is incorrect!"));
    }
    const QString summary = GetImportErrorSummary();
    LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"),
                                         summary.isEmpty() ? tr("It's successful to import.") : summary, 0x4000);
}

bool ACSUserManagerWidget::ImportExcelFile(const QString& path)
{
    Facetta::AxExcelFunction excel(nullptr);
    if (excel.IsHasError()) {
        LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), excel.GetErrorMsg(), 0x400);
        return false;
    }
    if (Facetta::AxExcelFunction::CheckExcelVersion() == Facetta::AxExcelNone) {
        LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), tr("The excel application is not found."), 0x4000);
        return false;
    }
    BeginImportProgress();
    SetProgressStep(0);
    auto stop = [this](const QString& text) {
        EndImportProgress();
        LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), text, 0x4000);
        return false;
    };
    if (!excel.OpenExcel(path, false))
        return stop(excel.GetErrorMsg());
    const int columns = excel.GetColumnCout();
    const int rows = excel.GetRowCout();
    if (columns < kFullColumns && columns != kFiveColumns)
        return stop(tr("The format of the import file is incorrect!"));
    if (rows <= 1)
        return stop(tr("There are no data to import!"));

    SetProgressStep(1);
    BeginImportRows();
    const bool fiveColumns = columns == kFiveColumns;
    int step = 1;
    bool complete = true;
    for (int row = 1; row <= rows; ++row) {
        QCoreApplication::processEvents();
        if (row > 1) {
            if (m_importGroup.size() >= kGroupSize)
                WriteImportGroup();
            MeridModel::_PERSON person;
            QStringList cells;
            for (int column = 1; column <= qMin(columns, kPictureColumn); ++column)
                cells.append(excel.GetCellValue(row, column));
            bool departmentStored = true;
            if (fiveColumns)
                ReadFiveColumnCells(cells, person);
            else
                departmentStored = ReadFullLayoutCells(cells, true, person);
            if (!CheckImportedPerson(person, !fiveColumns, departmentStored)) {
                complete = false;
                break;
            }
        }
        AdvanceImportProgress(row, rows, step);
    }
    EndImportRows(complete);
    EndImportProgress();
    return true;
}

void ACSUserManagerWidget::ImportCSVFile(const QString& path)
{
    if (path.isEmpty())
        return;
    ClearImportErrors();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        AddImportError(tr("Cannot open the file %1: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
        return;
    }
    QTextStream first(&file);
    first.setCodec("UTF-8");
    QStringList fields;
    PersonCsvRecord::ReadFields(first, fields);
    if (fields.size() < kFullColumns) {
        AddImportError(tr("The format of the import file is incorrect!"));
        return;
    }
    int records = 0;
    while (PersonCsvRecord::ReadFields(first, fields))
        ++records;
    if (records == 0) {
        AddImportError(tr("There are no data to import!"));
        return;
    }

    file.seek(0);
    QTextStream stream(&file);
    stream.setCodec("UTF-8");
    BeginImportProgress();
    SetProgressStep(1);
    BeginImportRows();
    PersonCsvRecord::ReadFields(stream, fields);  // the header
    int step = 1;
    int done = 0;
    bool complete = true;
    while (PersonCsvRecord::ReadFields(stream, fields)) {
        if (m_importGroup.size() >= kGroupSize)
            WriteImportGroup();
        QCoreApplication::processEvents();
        MeridModel::_PERSON person;
        const bool departmentStored = ReadFullLayoutCells(fields.mid(0, kPictureColumn), false, person);
        if (!CheckImportedPerson(person, true, departmentStored)) {
            complete = false;
            break;
        }
        AdvanceImportProgress(++done, records, step);
    }
    EndImportRows(complete);
    EndImportProgress();
}

bool ACSUserManagerWidget::ReadFullLayoutCells(const QStringList& cells, bool workbook, MeridModel::_PERSON& person)
{
    bool departmentStored = true;
    MeridModel::ACSUserDataManager* store = m_services.personStore;
    // A workbook's empty cell keeps the record's default; a text file's field counts even when empty.
    auto given = [workbook](const QString& cell) { return !workbook || !cell.isEmpty(); };
    for (int i = 0; i < cells.size(); ++i) {
        const QString cell = cells.at(i);
        switch (i + 1) {
        case 1: {
            const QString id = workbook ? cell : cell.trimmed();
            if (given(cell))
                person.personId = IsPersonIdText(id) ? id : QString();
            break;
        }
        case 2:
            if (given(cell))
                person.name = cell;
            break;
        case 3:
            if (given(cell))
                person.cardNo = store->GetActualCardNumber(workbook ? cell : cell.trimmed());
            break;
        case 4:
            if (given(cell))
                person.cardType = CardTypeOfName(cell);
            break;
        case 5: {
            QString path = cell;
            if (path.isEmpty() || (workbook && path == QLatin1String("Default Department")))
                path = QObject::tr("Default Department");
            departmentStored = ImportDepartment(path, person.departmentId);
            break;
        }
        case 6:
        case 8:
        case 10:
            if (given(cell))
                person.fingerprints[size_t((i - 5) / 2)].name = cell;
            break;
        case 7:
        case 9:
        case 11:
            if (given(cell))
                person.fingerprints[size_t((i - 6) / 2)].data = cell;
            break;
        case kPictureColumn:
            ImportPersonPicture(m_importFolder, cell, person);
            break;
        default:
            break;
        }
    }
    return departmentStored;
}

void ACSUserManagerWidget::ReadFiveColumnCells(const QStringList& cells, MeridModel::_PERSON& person)
{
    const QString id = cells.value(0);
    if (!id.isEmpty())
        person.personId = IsPersonIdText(id) ? id : QString();
    if (!cells.value(1).isEmpty())
        person.name = cells.value(1);
    person.sex = cells.value(2) == QLatin1String("0") ? 0 : 1;
    const QString certificateType = cells.value(3);
    person.certificateType =
        certificateType == QLatin1String("0") || certificateType == QLatin1String("1") ? 0 : 4;
    if (!cells.value(4).isEmpty())
        person.certificateNo = cells.value(4);
    person.departmentId = 1;
}

bool ACSUserManagerWidget::ImportDepartment(const QString& path, qint64& departmentId)
{
    MeridModel::ACSUserDataManager* store = m_services.personStore;
    QStringList levels;
    for (const QString& level : path.split(QLatin1Char('\\'))) {
        if (!level.isEmpty())
            levels.append(level);
    }
    departmentId = 0;
    for (int i = 0; i < levels.size(); ++i) {
        MeridModel::_DepartmentnodeInfo department =
            store->ChangeStringToDepStu(QStringList(levels.mid(0, i + 1)).join(QLatin1Char('\\')));
        if (!store->CheckDepIsExist(department)) {
            department.id = store->GetNewDepID();
            if (store->AddDepartmentInfoToDepDB(department.id, department) != 0)
                return false;
            store->AddDepartmentInfo(department);
            store->UpdateMaxDepID(department.id);
        }
        departmentId = department.id;
    }
    return true;
}

void ACSUserManagerWidget::ImportPersonPicture(const QString& importFolder, const QString& cell,
                                               MeridModel::_PERSON& person)
{
    if (!MakeACSPersonPicFolder())
        return;
    const QString folder = ACSPersonPicFolder();

    QString source;
    if (cell.isEmpty())
        source = CombinePath(importFolder, QStringLiteral("%1.%2").arg(person.personId, QStringLiteral("jpg")));
    else if (QFileInfo::exists(cell))
        source = cell;
    else
        source = CombinePath(importFolder, cell);
    if (!QFileInfo::exists(source))
        return;
    QFile picture(source);
    if (picture.open(QIODevice::ReadOnly)) {
        const qint64 size = picture.size();
        picture.close();
        if (size < kMinPictureBytes || size > kMaxPictureBytes) {
            AddImportError(QStringLiteral("%1:%2(%3)").arg(tr("Image size error"), person.name, person.personId));
            return;
        }
    }
    const QString target = QStringLiteral("pic_%1.%2").arg(person.personId, QStringLiteral("jpg"));
    const QString targetPath = CombinePath(folder, target);
    CopyFileW(source, targetPath);
    if (QFileInfo::exists(targetPath))
        person.photoFile = target;
}

bool ACSUserManagerWidget::CheckImportedPerson(MeridModel::_PERSON& person, bool fullLayout, bool departmentStored)
{
    MeridModel::ACSUserDataManager* store = m_services.personStore;
    if (person.personId.isEmpty() || m_importCode == 0) {
        AddImportError(QStringLiteral("%1:%2").arg(tr("The ID value ranges from 1 to 4294967294!"), person.name));
        return true;
    }
    if (store->bCheckPersonIDIsExist(person.personId) || m_importPending.contains(person.personId)) {
        AddImportError(QStringLiteral("%1:%2(%3)").arg(tr("ID has existted"), person.name, person.personId));
        return true;
    }
    if (!person.cardNo.isEmpty() &&
        (store->bCheckCardIsExist(0, person.cardNo) || m_importPendingCards.contains(person.cardNo))) {
        AddImportError(
            QStringLiteral("%1%2(%3)").arg(tr("Number of card has existted:"), person.name, person.personId));
        return true;
    }
    // A person is not put into a department that was never stored.
    if (!departmentStored) {
        AddImportError(
            QStringLiteral("%1:%2(%3)").arg(tr("The department cannot be saved"), person.name, person.personId));
        return true;
    }
    QCoreApplication::processEvents();
    // The persons waiting in the group count too, so that an import never passes the limit.
    if (store->GetAllPersonCount() + m_importGroup.size() >= ACSUserManagerWidget::kMaxPersons) {
        AddImportError(tr("The max count of persons is 20000."));
        if (!m_importGroup.isEmpty())
            WriteImportGroup();
        m_importPending.clear();
        m_importPendingCards.clear();
        return false;
    }

    person.personCode = m_importCode;
    if (fullLayout)
        SetValidity(person);
    m_importGroup.append(person);
    store->AddPersonID(person.personCode, person.cardNo);
    m_importPending.insert(person.personId, person.cardNo);
    if (!person.cardNo.isEmpty())
        m_importPendingCards.insert(person.cardNo);
    ++m_importCode;
    m_importAccepted = true;
    return true;
}

void ACSUserManagerWidget::BeginImportRows()
{
    m_importGroup.clear();
    m_importAccepted = false;
    m_importCode = quint32(m_services.personStore->GetTableAutoIncrementID(0));
}

void ACSUserManagerWidget::WriteImportGroup()
{
    if (m_importGroup.isEmpty())
        return;
    MeridModel::ACSUserDataManager* store = m_services.personStore;
    if (store->AddPersonInfoToDB(m_importGroup) != 0) {
        // Nothing of the group was stored: its rows are errors, and their IDs and cards are free again.
        QList<qint64> codes;
        for (const MeridModel::_PERSON& person : m_importGroup) {
            AddImportError(QStringLiteral("%1:%2(%3)").arg(tr("The person cannot be saved"), person.name,
                                                          person.personId));
            m_importPending.remove(person.personId);
            m_importPendingCards.remove(person.cardNo);
            codes.append(person.personCode);
        }
        store->DeletePersonID(codes);
    }
    store->SetTableAutoIncrementID(0, m_importCode);
    m_importGroup.clear();
}

void ACSUserManagerWidget::EndImportRows(bool complete)
{
    if (complete) {
        WriteImportGroup();
        m_importPending.clear();
        m_importPendingCards.clear();
    }
    if (!m_importAccepted)
        return;
    MeridModel::ACSUserDataManager* store = m_services.personStore;
    m_pUi->m_pAcsDepTreeWidget->LoadDepartments(store, 0);
    m_uCurDepID = m_pUi->m_pAcsDepTreeWidget->GetSelectedDepID();
    RefreshPersonList();
    store->SendSignalRefreshPerson(this);
}

void ACSUserManagerWidget::AdvanceImportProgress(int counted, int total, int& step)
{
    if (counted > total / kProgressSteps * step) {
        ++step;
        if (step < kProgressSteps)
            SetProgressStep(step);
    }
}

void ACSUserManagerWidget::BeginImportProgress()
{
    if (m_services.rightManager)
        m_services.rightManager->BeginDownloadProgress(this, tr("Finish."), tr("Importting Person"), true);
}

void ACSUserManagerWidget::EndImportProgress()
{
    if (m_services.rightManager)
        m_services.rightManager->EndDownloadProgress(QString());
}

void ACSUserManagerWidget::SetProgressStep(int step)
{
    if (m_services.rightManager)
        m_services.rightManager->UpdateDownloadProgress(step * 5, 100, QString());
}

void ACSUserManagerWidget::CopyFileW(const QString& source, const QString& target)
{
    QString to = target;
    to.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (source == to || !QFileInfo::exists(source) || QFileInfo::exists(to))
        return;
    if (!QFile::copy(source, to))
        WKL_LOG(2, "copy file failed: %s-> %s", qPrintable(source), qPrintable(to));
}

void ACSUserManagerWidget::AddImportError(const QString& text)
{
    if (!text.isEmpty())
        m_importErrors.append(text);
}

void ACSUserManagerWidget::ClearImportErrors()
{
    m_importErrors.clear();
}

QString ACSUserManagerWidget::GetImportErrorSummary() const
{
    QString summary;
    int listed = 0;
    for (const QString& text : m_importErrors) {
        summary += text + QLatin1String(";\r\n");
        if (++listed == kListedErrors) {
            summary += QLatin1String("......\r\n");
            break;
        }
    }
    if (!m_importErrors.isEmpty())
        summary += tr("Total Error Count:") + QString::number(m_importErrors.size());
    return summary;
}
