// The resident page's import: a resident list (text file or workbook) becomes residents of the store,
// with the organisations its rows name. Also the run itself (progress, the one result box) that the
// export shares.
#include "VideoTalk/videotalkpersonmanager.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QTextStream>

#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "ACS/ACSUserManager/personcsvrecord.h"
#include "VideoTalk/CardManager/videotalkdeptreewidget.h"
#include "VideoTalk/CardManager/videotalkpersondatamanage.h"
#include "View/Common/spreadsheetcelltext.h"
#include "facetta/zrexcelfunction.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxmodalhook.h"

namespace {

const int kProgressSteps = 20;
const int kMaxPersons = 10000;
const int kMinRowCells = 3;
const int kImportColumns = 5;
const int kCardDigits = 8;
// Messages shown at most; the rest are cut off behind an ellipsis so that the box stays usable.
const int kShownMessages = 10021;
// Refused rows named in the closing summary; the messages listed below it name every one.
const int kNamedRefusedRows = 100;

QString SelectImportFile(QWidget* parent)
{
    QFileDialog dialog(parent, VideoTalkPersonManager::tr("Select a File"), VideoTalkPersonManager::tr("Person List"),
                       VideoTalkPersonManager::tr("EXCEL files (*.xls *.xlsx);;CSV files (*.csv)"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    if (LXGUI::LXModalHook::ExecDialog(&dialog) != QDialog::Accepted)
        return QString();
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? QString() : files.first();
}

// A card cell as stored: left-padded with zeros to eight characters and cut to them; all zeros is none.
std::string ImportedCardNumber(const QString& cell)
{
    const QString text = cell.trimmed();
    if (text.isEmpty())
        return std::string();
    const QString number = text.rightJustified(kCardDigits, QLatin1Char('0'), true);
    if (number == QString(kCardDigits, QLatin1Char('0')))
        return std::string();
    return number.toStdString();
}

// Hands an accepted row to the store. A resident the store refuses is named in a message, so that the
// operator knows the file was not taken whole; true when it was stored.
bool StoreImportedPerson(VideoTalkPersonDataManage* store, MeridLogic::VideoTalkPerson_t& person,
                         QStringList& messages)
{
    store->AddPerson(person);
    if (person.id > 0)
        return true;
    messages.append(QLatin1Char('[') + QString::fromStdString(person.name) + QLatin1Char(']') +
                    VideoTalkPersonManager::tr("Failed to save the person."));
    return false;
}

bool IsStoreFull(VideoTalkPersonDataManage* store)
{
    return store->GetAllPersonCount() >= quint64(kMaxPersons);
}

bool IsBlankRow(const QStringList& cells)
{
    for (const QString& cell : cells) {
        if (!cell.trimmed().isEmpty())
            return false;
    }
    return true;
}

// What the resident dialog lets the operator type into each field, which an imported cell keeps to: the
// organisation names of the path in bytes of the local 8-bit code page (the organisation tree's editor),
// the room and the name in characters. (A card cell is cut to its eight digits as it is stored.)
struct CellBound
{
    int column;
    int maxLength;
    bool inBytes;
    bool perPathPart;
};
const CellBound kCellBounds[] = {{0, 20, true, true}, {1, 4, false, false}, {2, 10, false, false}};
// The separator of the organisation levels in a path cell, as the store splits it.
const QChar kOrganizationPathSeparator = QLatin1Char('\\');

bool CellTooLong(const QString& text, const CellBound& bound)
{
    // Every character takes a byte at least: a long text is refused before it is encoded.
    return text.size() > bound.maxLength || (bound.inBytes && text.toLocal8Bit().size() > bound.maxLength);
}

// A workbook row holding a formula saved without its value, whose text would read as empty.
bool HasFormulaWithoutValue(const Facetta::ZrExcelFunction& excel, int row)
{
    for (int column = 1; column <= kImportColumns; ++column) {
        if (excel.IsFormulaWithoutValue(row, column))
            return true;
    }
    return false;
}

} // namespace

void VideoTalkPersonManager::OnClickImport()
{
    const QString path = SelectImportFile(this);
    if (path.isEmpty())
        return;
    RunProcessForFile(path, ProcessImportExcel, ProcessImportCsv);
}

void VideoTalkPersonManager::RunProcessForFile(const QString& path, int excelProcess, int csvProcess)
{
    m_strFilePath = path;
    // Other suffixes start nothing. Any letter case: lists come from systems that write LIST.CSV.
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    const QString suffix = dot < 0 ? QString() : path.mid(dot).toLower();
    if (suffix == QLatin1String(".xls") || suffix == QLatin1String(".xlsx"))
        RunProcess(excelProcess);
    else if (suffix == QLatin1String(".csv"))
        RunProcess(csvProcess);
}

// Steps of five percent: at most 19 moves of the panel, however long the list.
void VideoTalkPersonManager::AdvanceProgress(int stepWidth, int done)
{
    if (stepWidth * m_iProgressStep < done && ++m_iProgressStep < kProgressSteps)
        OnPersonProcessing(m_iProgressStep);
}

void VideoTalkPersonManager::RunProcess(int type)
{
    m_iProcessType = type;
    m_bImported = false;
    m_iProgressStep = 1;
    m_listMessages.clear();
    m_bRowsReached = false;
    m_iTakenRows = 0;
    m_listRefusedRows.clear();
    m_iUnreadFromRow = 0;
    switch (type) {
    case ProcessImportExcel:
        RunnerImportExcel();
        break;
    case ProcessImportCsv:
        RunnerImportCsv();
        break;
    case ProcessExportCsv:
        RunnerExportCsv();
        break;
    case ProcessExportExcel:
        RunnerExportExcel();
        break;
    default:
        break;
    }
}

void VideoTalkPersonManager::AddMessage(const QString& text)
{
    if (!text.isEmpty())
        m_listMessages.append(text);
}

void VideoTalkPersonManager::OnStartProcessing()
{
    const bool exporting = m_iProcessType == ProcessExportCsv || m_iProcessType == ProcessExportExcel;
    const QString title = exporting ? tr("Exportting Person") : tr("Importting Person");
    if (RightManagerAnalyse* rights = m_services.rightManager)
        rights->BeginDownloadProgress(this, tr("Finish."), title, true);
}

void VideoTalkPersonManager::OnPersonProcessing(int iProcess)
{
    if (RightManagerAnalyse* rights = m_services.rightManager)
        rights->UpdateDownloadProgress(iProcess * 5, 100, QString());
}

void VideoTalkPersonManager::OnEndProcessing()
{
    RightManagerAnalyse* rights = m_services.rightManager;
    if (rights)
        rights->EndDownloadProgress(QString());
    ShowProcessResult();
    if (rights)
        rights->EndDownloadProgress(QString());
}

QString VideoTalkPersonManager::GetErrorMessages() const
{
    QString text;
    for (int i = 0; i < m_listMessages.size(); ++i) {
        text += m_listMessages.at(i) + QLatin1String("\r\n");
        if (i + 1 == kShownMessages) {
            text += QLatin1String("......");
            break;
        }
    }
    return text;
}

QStringList VideoTalkPersonManager::ShownMessageLines() const
{
    QStringList lines = m_listMessages.mid(0, kShownMessages);
    if (m_listMessages.size() >= kShownMessages)
        lines.append(QStringLiteral("......"));
    return lines;
}

void VideoTalkPersonManager::ShowProcessResult()
{
    const bool exporting = m_iProcessType == ProcessExportCsv || m_iProcessType == ProcessExportExcel;
    if (!exporting && m_bRowsReached) {
        // What was taken comes first, in view; the rows' messages, thousands in a long list, are listed
        // below it in a list that scrolls.
        QString text = m_listMessages.isEmpty() ? tr("It's successful to import.") + QStringLiteral("\r\n") : QString();
        text += ImportSummary();
        LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), text, ShownMessageLines(), LXGUI::LXMessageBox::Yes);
    } else {
        QString text = GetErrorMessages();
        if (text.isEmpty())
            text = exporting ? tr("It's successful to export.") : tr("It's successful to import.");
        Notice(text);
    }
    if (!m_bImported)
        return;
    // New organisations and residents appear at once.
    if (VideoTalkDepTreeWidget* tree = DepartmentTree()) {
        tree->ReloadOrganizations(0);
        SetCurrentDepartment(tree->GetCurrentOrganizationId());
    }
    ClearSortIndicator();
    ReloadFirstPage();
}

bool VideoTalkPersonManager::CheckImportHeader(const QStringList& cells)
{
    bool correct = cells.size() >= m_listHeaderTexts.size();
    for (int i = 0; correct && i < m_listHeaderTexts.size(); ++i)
        correct = m_listHeaderTexts.at(i).compare(cells.at(i), Qt::CaseInsensitive) == 0;
    if (!correct)
        AddMessage(tr("The column header of the import file is incorrect!"));
    return correct;
}

bool VideoTalkPersonManager::ParseImportRow(const QStringList& cells, Person& person)
{
    if (cells.size() < kMinRowCells)
        return false;
    VideoTalkPersonDataManage* store = m_pStore;
    person.card.cardType = MeridLogic::VideoTalkNormalCard;
    person.card.cardStatus = MeridLogic::VideoTalkCardNormal;
    QString prefix = QStringLiteral("[");
    QString name;
    for (int i = 0; i < cells.size() && i < kImportColumns; ++i) {
        const QString cell = cells.at(i).trimmed();
        switch (i) {
        case 0:
            // Missing organisations are made here, before the row's checks: a refused row may leave them.
            person.organizationId = store->AddOrganizationPath(cell);
            break;
        case 1:
            person.roomCode = VideoTalkPersonDataManage::GetRoomCodeText(cell.toStdString()).toStdString();
            break;
        case 2:
            prefix += cell;
            name = cell;
            person.name = cell.toStdString();
            break;
        case 3:
            person.card.cardNo = ImportedCardNumber(cell);
            break;
        case 4:
            person.card.cardType = store->GetCardTypeByName(cell);
            break;
        default:
            break;
        }
    }
    prefix += QLatin1Char(']');

    bool valid = true;
    if (name.isEmpty()) {
        AddMessage(prefix + tr("User name can't be null!"));
        valid = false;
    }
    if (person.card.cardType != MeridLogic::VideoTalkNormalCard) {
        person.roomCode.clear();
    } else if (person.roomCode.empty()) {
        AddMessage(prefix + tr("Room code can't be null!"));
        valid = false;
    }
    if (!person.card.cardNo.empty() && store->IsCardUsed(person.card.cardNo)) {
        AddMessage(prefix + tr("Card number is repeate!"));
        valid = false;
    }
    return valid;
}

bool VideoTalkPersonManager::CheckImportCellLengths(int row, const QStringList& cells)
{
    for (const CellBound& bound : kCellBounds) {
        const QString cell = cells.value(bound.column).trimmed();
        const QStringList parts = bound.perPathPart ? cell.split(kOrganizationPathSeparator) : QStringList{cell};
        for (const QString& part : parts) {
            if (!CellTooLong(part.trimmed(), bound))
                continue;
            const QString text = bound.inBytes ? tr("Row %1: \"%2\" is longer than %3 bytes")
                                               : tr("Row %1: \"%2\" is longer than %3 characters");
            AddMessage(text.arg(row).arg(m_listHeaderTexts.value(bound.column)).arg(bound.maxLength));
            return false;
        }
    }
    return true;
}

QString VideoTalkPersonManager::ImportSummary() const
{
    const int read = m_iTakenRows + m_listRefusedRows.size();
    QString text = tr("Imported: %1 of %2 rows.").arg(m_iTakenRows).arg(read);
    if (!m_listRefusedRows.isEmpty()) {
        QStringList rows;
        for (int i = 0; i < m_listRefusedRows.size() && i < kNamedRefusedRows; ++i)
            rows.append(QString::number(m_listRefusedRows.at(i)));
        if (m_listRefusedRows.size() > kNamedRefusedRows)
            rows.append(QStringLiteral("..."));
        text += QStringLiteral("\r\n") + tr("Not imported: rows %1.").arg(rows.join(QStringLiteral(", ")));
    }
    if (m_iUnreadFromRow > 0)
        text += QStringLiteral("\r\n") + tr("Rows from %1 on were not read.").arg(m_iUnreadFromRow);
    return text;
}

void VideoTalkPersonManager::ImportRow(int row, const QStringList& readCells, const QString& readProblem)
{
    // A text the client's own export kept from running as a formula comes back as it was.
    const QStringList cells = SpreadsheetCellText::RestoreAll(readCells);
    // Blank rows (a spreadsheet's emptied ones, a trailing line) hold no resident to take or refuse.
    if (IsBlankRow(cells))
        return;
    bool taken = false;
    if (!readProblem.isEmpty()) {
        AddMessage(readProblem);
    } else if (cells.size() < kMinRowCells) {
        AddMessage(tr("Row %1 has fewer than %2 columns.").arg(row).arg(kMinRowCells));
    } else if (CheckImportCellLengths(row, cells)) {
        Person person;
        taken = ParseImportRow(cells, person) && StoreImportedPerson(m_pStore, person, m_listMessages);
        m_bImported = m_bImported || taken;
    }
    if (taken)
        ++m_iTakenRows;
    else
        m_listRefusedRows.append(row);
}

void VideoTalkPersonManager::RunnerImportExcel()
{
    OnStartProcessing();
    QCoreApplication::processEvents();
    OnPersonProcessing(0);
    QCoreApplication::processEvents();

    Facetta::ZrExcelFunction excel(nullptr);
    if (excel.IsHasError()) {
        AddMessage(excel.GetErrorMsg());
        OnEndProcessing();
        return;
    }
    if (Facetta::ZrExcelFunction::CheckExcelVersion() == Facetta::AxExcelNone) {
        AddMessage(tr("The excel application is not found."));
        OnEndProcessing();
        return;
    }
    if (!excel.OpenExcel(m_strFilePath, false)) {
        AddMessage(excel.GetErrorMsg());
        OnEndProcessing();
        QCoreApplication::processEvents();
        return;
    }
    const int rows = excel.GetRowCout();
    OnPersonProcessing(1);
    QCoreApplication::processEvents();

    QStringList cells;
    excel.GetRowValue(1, cells);
    if (!CheckImportHeader(cells)) {
        OnEndProcessing();
        return;
    }
    m_bRowsReached = true;
    const int width = rows / kProgressSteps;
    for (int row = 2; row <= rows; ++row) {
        if (IsStoreFull(m_pStore)) {
            AddMessage(tr("The max count of persons is 10000."));
            m_iUnreadFromRow = row;
            break;
        }
        QCoreApplication::processEvents();
        cells.clear();
        excel.GetRowValue(row, cells);
        const QString problem =
            HasFormulaWithoutValue(excel, row)
                ? tr("Row %1 holds a formula saved without its value; open the workbook in its program and "
                     "save it again to import this row.")
                      .arg(row)
                : QString();
        ImportRow(row, cells, problem);
        AdvanceProgress(width, row - 1);
    }
    OnEndProcessing();
}

void VideoTalkPersonManager::RunnerImportCsv()
{
    OnStartProcessing();
    QCoreApplication::processEvents();
    OnPersonProcessing(0);
    QCoreApplication::processEvents();

    QFile file(m_strFilePath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        AddMessage(tr("Cannot open file for writing."));
        OnEndProcessing();
        QCoreApplication::processEvents();
        return;
    }
    OnPersonProcessing(1);
    QCoreApplication::processEvents();
    // A first pass counts the records for the progress, and finds a list that cannot be read to its end
    // before anything of it is taken.
    const PersonCsvRecord::ListCount count = PersonCsvRecord::CountRecords(&file);
    if (!count.error.isEmpty()) {
        AddMessage(count.error);
        OnEndProcessing();
        return;
    }
    const int records = count.records;
    if (records == 0) {
        OnEndProcessing();
        return;
    }
    file.seek(0);
    PersonCsvRecord::Reader reader(&file);
    OnPersonProcessing(1);
    QCoreApplication::processEvents();

    QStringList fields;
    reader.ReadFields(fields);
    if (CheckImportHeader(fields)) {
        m_bRowsReached = true;
        const int width = records / kProgressSteps;
        int done = 0;
        QCoreApplication::processEvents();
        while (reader.ReadFields(fields)) {
            QCoreApplication::processEvents();
            if (IsStoreFull(m_pStore)) {
                AddMessage(tr("The max count of persons is 10000."));
                m_iUnreadFromRow = reader.Row();
                break;
            }
            // Read with the list's own encoding, UTF-8: a row in another one would be stored with
            // replacement characters in its names.
            const QString problem =
                reader.IsText() ? QString()
                                : tr("Row %1 is not UTF-8 text; save the list as UTF-8 to import this row.")
                                      .arg(reader.Row());
            ImportRow(reader.Row(), fields, problem);
            AdvanceProgress(width, ++done);
        }
    }
    file.close();
    OnEndProcessing();
}
