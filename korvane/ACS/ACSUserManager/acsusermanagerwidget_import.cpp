// The persons page's import: a person list (text file or workbook) becomes persons of the store, with the
// departments it names and the pictures beside it.
#include "ACS/ACSUserManager/acsusermanagerwidget.h"

#include <QScopedValueRollback>

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QImageReader>
#include <QtConcurrent>

#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "ACS/ACSMainControl/acsphotofilename.h"
#include "ACS/ACSUserManager/acsusermanagerwidgetform.h"
#include "ACS/ACSUserManager/deptreewidget.h"
#include "ACS/ACSUserManager/personcsvrecord.h"
#include "ACS/ACSUserManager/personfieldtext.h"
#include "View/Common/spreadsheetcelltext.h"
#include "View/Common/vudevefunc.h"
#include "facetta/zrexcelfunction.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxmodalhook.h"
#include "meridmodel/acsuserdatamanager.h"
#include "meridmodel/keyallocator.h"
#include "wkl/dprintlog.h"
#include "os/oswholefile.h"

namespace {

// Persons are written a group to a transaction: a commit costs the disk's time, so a long list is
// written in few of them.
const int kGroupSize = 1000;
// Persons of a refused group tried alone and refused one after the other before the store is taken to
// refuse them all.
const int kLoneRefusalsInARow = 3;
const int kFullColumns = 11;
const int kFiveColumns = 5;
const int kPictureColumn = 12;
const int kProgressSteps = 20;
const qint64 kMinPictureBytes = 512;
const qint64 kMaxPictureBytes = 0x1e000;
const int kListedErrors = 5;
const char kDateFormat[] = "yyyy-MM-dd hh:mm:ss";
// A person photo is a camera's picture or a scan: a picture claiming more is refused by its header,
// before anything is decoded.
const int kMaxPictureSide = 8192;
const qint64 kMaxPicturePixels = 4096LL * 4096LL;
// The window answers while a long list is read, without the cost of letting events through every row.
const int kEventsEveryMs = 15;

// The longest text a cell of a column may hold: the person record's own limits (the name as the person
// dialog keeps it, in bytes of the local 8-bit code page), else the store's column (card number,
// department path, fingerprint names); a fingerprint template is a few kilobytes at the most.
struct FieldBound
{
    int column;
    int maxLength;
    bool inBytes;
};
const FieldBound kFullLayoutBounds[] = {{2, 36, true},  {3, 50, false},   {5, 100, false}, {6, 50, false},
                                        {7, 8192, false}, {8, 50, false}, {9, 8192, false}, {10, 50, false},
                                        {11, 8192, false}, {12, 4096, false}};
const FieldBound kFiveColumnBounds[] = {{2, 36, true}, {5, 20, false}};

QString ColumnName(int column, bool fiveColumns)
{
    if (fiveColumns) {
        static const char* const kNames[] = {QT_TRANSLATE_NOOP("ACSUserManagerWidget", "Num"),
                                             QT_TRANSLATE_NOOP("ACSUserManagerWidget", "Name"),
                                             QT_TRANSLATE_NOOP("ACSUserManagerWidget", "Sex"),
                                             QT_TRANSLATE_NOOP("ACSUserManagerWidget", "Certificate Type"),
                                             QT_TRANSLATE_NOOP("ACSUserManagerWidget", "Certificate No.")};
        return ACSUserManagerWidget::tr(kNames[column - 1]);
    }
    static const char* const kNames[] = {
        QT_TRANSLATE_NOOP("ACSUserManagerWidget", "Num"),
        QT_TRANSLATE_NOOP("ACSUserManagerWidget", "Name"),
        QT_TRANSLATE_NOOP("ACSUserManagerWidget", "Card No."),
        QT_TRANSLATE_NOOP("ACSUserManagerWidget", "Card Type"),
        QT_TRANSLATE_NOOP("ACSUserManagerWidget", "Department"),
        QT_TRANSLATE_NOOP("ACSUserManagerWidget", "Finger Name 1"),
        QT_TRANSLATE_NOOP("ACSUserManagerWidget", "Finger Property 1"),
        QT_TRANSLATE_NOOP("ACSUserManagerWidget", "Finger Name 2"),
        QT_TRANSLATE_NOOP("ACSUserManagerWidget", "Finger Property 2"),
        QT_TRANSLATE_NOOP("ACSUserManagerWidget", "Finger Name 3"),
        QT_TRANSLATE_NOOP("ACSUserManagerWidget", "Finger Property 3"),
        QT_TRANSLATE_NOOP("ACSUserManagerWidget", "Pic Path")};
    return ACSUserManagerWidget::tr(kNames[column - 1]);
}

// A row without any text (a spreadsheet's formatted but empty row, a blank line) describes no person.
bool IsBlankRow(const QStringList& cells)
{
    for (const QString& cell : cells) {
        if (!cell.isEmpty())
            return false;
    }
    return true;
}

// True when the cleaned absolute path lies below the folder (the folder itself is no picture).
bool IsBelow(const QString& folder, const QString& path)
{
    const QString prefix = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    return path.size() > prefix.size() && path.startsWith(prefix);
}

// A person ID is the decimal number of a 32-bit code other than the largest; the text is kept as written.
bool IsPersonIdText(const QString& text)
{
    if (text.isEmpty() || PersonFieldText::FirstRefused(PersonFieldText::DigitsPattern(), text) >= 0)
        return false;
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

// Unpacking and reading a long workbook, and letting its cells go, take seconds: the work runs beside the
// window, which answers meanwhile.
template <typename Work>
void RunWhileAnswering(Work work)
{
    QFutureWatcher<void> watcher;
    QEventLoop loop;
    QObject::connect(&watcher, &QFutureWatcher<void>::finished, &loop, &QEventLoop::quit);
    watcher.setFuture(QtConcurrent::run(work));
    loop.exec();
    // The loop also ends when the application quits: the work holds the caller's objects until it is done.
    watcher.waitForFinished();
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
    m_importRowsRead = false;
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
    QString outcome = summary.isEmpty() ? tr("It's successful to import.") : summary;
    if (m_importRowsRead)
        outcome += QLatin1String("\r\n") +
                   tr("Persons taken: %1, rows refused: %2").arg(m_importTaken).arg(m_importRefused);
    LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), outcome, 0x4000);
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
    auto stop = [this, &excel](const QString& text) {
        RunWhileAnswering([&excel] { excel.CloseExcel(); });
        EndImportProgress();
        LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), text, 0x4000);
        return false;
    };
    bool opened = false;
    RunWhileAnswering([&excel, &opened, path] { opened = excel.OpenExcel(path, false); });
    if (!opened)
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
    const int readColumns = qMin(columns, kPictureColumn);
    QStringList cells;
    for (int row = 1; row <= rows; ++row) {
        LetImportEventsThrough();
        if (row > 1) {
            cells.clear();
            for (int column = 1; column <= readColumns; ++column)
                cells.append(excel.GetCellValue(row, column));
            if (!IsBlankRow(cells)) {
                if (m_importGroup.size() >= kGroupSize)
                    WriteImportGroup();
                m_importRow = row;
                cells = SpreadsheetCellText::RestoreAll(cells);
                if (!CheckImportFieldLengths(cells, fiveColumns) || !CheckImportFieldTexts(cells, fiveColumns)) {
                    ++m_importRefused;
                } else {
                    MeridModel::_PERSON person;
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
            }
        }
        AdvanceImportProgress(row, rows, step);
    }
    RunWhileAnswering([&excel] { excel.CloseExcel(); });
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
    // The window shows the progress and answers from the first pass on: a long list takes a while to read.
    BeginImportProgress();
    SetProgressStep(0);
    m_importEvents.invalidate();
    auto stop = [this](const QString& text) {
        EndImportProgress();
        AddImportError(text);
    };
    // A list that cannot be read to its end, or one not in the lists' UTF-8, is found by a first pass
    // before anything of it is taken; the pass also counts the persons for the progress.
    const PersonCsvRecord::ListCount count =
        PersonCsvRecord::CountRecords(&file, [this] { LetImportEventsThrough(); });
    if (!count.error.isEmpty())
        return stop(count.error);
    if (count.firstNonTextRow != 0)
        return stop(tr("The list is not read: row %1 is not UTF-8 text. Save the list as UTF-8 and import it "
                       "again. Nothing was imported.")
                        .arg(count.firstNonTextRow));
    file.seek(0);
    PersonCsvRecord::Reader reader(&file);
    QStringList fields;
    reader.ReadFields(fields);  // the header
    if (fields.size() < kFullColumns)
        return stop(tr("The format of the import file is incorrect!"));
    // The header is no blank record: it has its columns.
    const int records = count.records - count.blankRecords - 1;
    if (records <= 0)
        return stop(tr("There are no data to import!"));

    SetProgressStep(1);
    BeginImportRows();
    int step = 1;
    int done = 0;
    bool complete = true;
    while (reader.ReadFields(fields)) {
        LetImportEventsThrough();
        if (IsBlankRow(fields))
            continue;
        if (m_importGroup.size() >= kGroupSize)
            WriteImportGroup();
        m_importRow = reader.Row();
        const QStringList cells = SpreadsheetCellText::RestoreAll(fields.mid(0, kPictureColumn));
        if (!CheckImportFieldLengths(cells, false) || !CheckImportFieldTexts(cells, false)) {
            ++m_importRefused;
        } else {
            MeridModel::_PERSON person;
            const bool departmentStored = ReadFullLayoutCells(cells, false, person);
            if (!CheckImportedPerson(person, true, departmentStored)) {
                complete = false;
                break;
            }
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
        const QString prefix = QStringList(levels.mid(0, i + 1)).join(QLatin1Char('\\'));
        // A long list names the same departments again and again: each is looked up in the store once.
        const auto known = m_importDepartments.constFind(prefix);
        if (known != m_importDepartments.constEnd()) {
            departmentId = known.value();
            continue;
        }
        MeridModel::_DepartmentnodeInfo department = store->ChangeStringToDepStu(prefix);
        if (!store->CheckDepIsExist(department)) {
            department.id = store->GetNewDepID();
            if (store->AddDepartmentInfoToDepDB(department.id, department) != 0)
                return false;
            store->AddDepartmentInfo(department);
            store->UpdateMaxDepID(department.id);
        }
        m_importDepartments.insert(prefix, department.id);
        departmentId = department.id;
    }
    return true;
}

void ACSUserManagerWidget::ImportPersonPicture(const QString& importFolder, const QString& cell,
                                               MeridModel::_PERSON& person)
{
    QString name = cell;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (name.isEmpty()) {
        if (person.personId.isEmpty())
            return;
        name = QStringLiteral("%1.%2").arg(person.personId, QStringLiteral("jpg"));
    }
    auto refuse = [this, &person](const QString& why) {
        AddImportError(QStringLiteral("%1:%2(%3)").arg(why, person.name, person.personId));
    };
    // A list names the pictures that lie beside it. A name that leads anywhere else (an absolute path, a
    // way up out of the folder, a link to elsewhere) would copy a file of the machine into the photos.
    const QDir listFolder(importFolder);
    const QString folder = QDir::cleanPath(listFolder.absolutePath());
    const QString source = QDir::cleanPath(listFolder.absoluteFilePath(name));
    const QString outside = tr("Row %1: the picture is not in the folder of the list").arg(m_importRow);
    if (!IsBelow(folder, source)) {
        refuse(outside);
        return;
    }
    const QFileInfo info(source);
    if (!info.exists())
        return;
    if (!info.isFile() || !IsBelow(QFileInfo(folder).canonicalFilePath(), info.canonicalFilePath())) {
        refuse(outside);
        return;
    }
    QFile picture(info.canonicalFilePath());
    if (!picture.open(QIODevice::ReadOnly)) {
        WKL_LOG(2, "cannot read the picture %s: %s", qPrintable(source), qPrintable(picture.errorString()));
        return;
    }
    const qint64 size = picture.size();
    if (size < kMinPictureBytes || size > kMaxPictureBytes) {
        AddImportError(QStringLiteral("%1:%2(%3)").arg(tr("Image size error"), person.name, person.personId));
        return;
    }
    // Read once: what is checked is what is stored, whatever happens to the file meanwhile.
    QByteArray bytes = picture.read(kMaxPictureBytes + 1);
    picture.close();
    if (bytes.size() < kMinPictureBytes || bytes.size() > kMaxPictureBytes) {
        AddImportError(QStringLiteral("%1:%2(%3)").arg(tr("Image size error"), person.name, person.personId));
        return;
    }
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const bool known = reader.canRead();
    const QSize claimed = known ? reader.size() : QSize();
    if (!known || !claimed.isValid() || claimed.isEmpty()) {
        refuse(tr("Row %1: the picture is not a picture that can be read").arg(m_importRow));
        return;
    }
    if (claimed.width() > kMaxPictureSide || claimed.height() > kMaxPictureSide ||
        qint64(claimed.width()) * claimed.height() > kMaxPicturePixels) {
        refuse(tr("Row %1: the picture is larger than %2 x %3 pixels")
                   .arg(m_importRow)
                   .arg(kMaxPictureSide)
                   .arg(kMaxPictureSide));
        return;
    }
    if (reader.read().isNull()) {
        refuse(tr("Row %1: the picture is not a picture that can be read").arg(m_importRow));
        return;
    }

    if (!MakeACSPersonPicFolder())
        return;
    const QString target = QStringLiteral("pic_%1.%2").arg(person.personId, QStringLiteral("jpg"));
    const QString targetPath = CombinePath(ACSPersonPicFolder(), target);
    // An existing picture is never replaced; the new person refers to it.
    if (!QFileInfo::exists(targetPath)) {
        if (!Os::WriteWhole(targetPath, bytes))
            WKL_LOG(2, "copy file failed: %s-> %s", qPrintable(source), qPrintable(targetPath));
    }
    if (QFileInfo::exists(targetPath))
        person.photoFile = target;
}

bool ACSUserManagerWidget::CheckImportFieldLengths(const QStringList& cells, bool fiveColumns)
{
    const FieldBound* begin = fiveColumns ? std::begin(kFiveColumnBounds) : std::begin(kFullLayoutBounds);
    const FieldBound* end = fiveColumns ? std::end(kFiveColumnBounds) : std::end(kFullLayoutBounds);
    for (const FieldBound* bound = begin; bound != end; ++bound) {
        const QString& cell = cells.value(bound->column - 1);
        // Every character takes a byte at least: a long cell is refused before it is encoded.
        const bool tooLong = cell.size() > bound->maxLength ||
                             (bound->inBytes && cell.toLocal8Bit().size() > bound->maxLength);
        if (tooLong) {
            const QString text = bound->inBytes ? tr("Row %1: \"%2\" is longer than %3 bytes")
                                                : tr("Row %1: \"%2\" is longer than %3 characters");
            AddImportError(text.arg(m_importRow).arg(ColumnName(bound->column, fiveColumns)).arg(bound->maxLength));
            return false;
        }
    }
    return true;
}

bool ACSUserManagerWidget::CheckImportFieldTexts(const QStringList& cells, bool fiveColumns)
{
    const bool hexadecimalCards = m_services.personStore->GetCardShowMaxLenth() == 16;
    struct FieldText
    {
        int column;
        const QRegularExpression& pattern;
        bool trimmed;  // the card is taken trimmed
    };
    // The ID's own refusal (not a number from 1 to 4294967294) comes with the person's checks.
    const FieldText fullLayout[] = {{2, PersonFieldText::NamePattern(), false},
                                    {3, PersonFieldText::CardNumberPattern(hexadecimalCards), true}};
    const FieldText fiveColumn[] = {{2, PersonFieldText::NamePattern(), false}};
    const FieldText* begin = fiveColumns ? std::begin(fiveColumn) : std::begin(fullLayout);
    const FieldText* end = fiveColumns ? std::end(fiveColumn) : std::end(fullLayout);
    for (const FieldText* field = begin; field != end; ++field) {
        const QString cell = field->trimmed ? cells.value(field->column - 1).trimmed() : cells.value(field->column - 1);
        const int refused = PersonFieldText::FirstRefused(field->pattern, cell);
        if (refused < 0)
            continue;
        const int width = cell.at(refused).isHighSurrogate() && refused + 1 < cell.size() ? 2 : 1;
        AddImportError(tr("Row %1: \"%2\" may not hold \"%3\"")
                           .arg(m_importRow)
                           .arg(ColumnName(field->column, fiveColumns), cell.mid(refused, width)));
        return false;
    }
    return true;
}

bool ACSUserManagerWidget::CheckImportedPerson(MeridModel::_PERSON& person, bool fullLayout, bool departmentStored)
{
    MeridModel::ACSUserDataManager* store = m_services.personStore;
    if (person.personId.isEmpty() || m_importCode == 0) {
        AddImportError(QStringLiteral("%1:%2").arg(tr("The ID value ranges from 1 to 4294967294!"), person.name));
        ++m_importRefused;
        return true;
    }
    // The person dialog takes no person without a name: neither does a list.
    if (person.name.trimmed().isEmpty()) {
        AddImportError(tr("Row %1: \"%2\" is empty").arg(m_importRow).arg(ColumnName(2, !fullLayout)));
        ++m_importRefused;
        return true;
    }
    // The pending persons are asked first: they are in memory, the store is not.
    if (m_importPending.contains(person.personId) || store->bCheckPersonIDIsExist(person.personId)) {
        AddImportError(QStringLiteral("%1:%2(%3)").arg(tr("ID has existted"), person.name, person.personId));
        ++m_importRefused;
        return true;
    }
    if (!person.cardNo.isEmpty() &&
        (m_importPendingCards.contains(person.cardNo) || store->bCheckCardIsExist(0, person.cardNo))) {
        AddImportError(
            QStringLiteral("%1%2(%3)").arg(tr("Number of card has existted:"), person.name, person.personId));
        ++m_importRefused;
        return true;
    }
    // A person is not put into a department that was never stored.
    if (!departmentStored) {
        AddImportError(
            QStringLiteral("%1:%2(%3)").arg(tr("The department cannot be saved"), person.name, person.personId));
        ++m_importRefused;
        return true;
    }
    // The persons waiting in the group count too, so that an import never passes the limit. The stored
    // count changes only when a group is written: it is read then, not for every row.
    if (m_importStoredCount + m_importGroup.size() >= ACSUserManagerWidget::kMaxPersons) {
        AddImportError(tr("The max count of persons is 20000."));
        ++m_importRefused;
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
    // Each row takes a code nothing names, not merely the one after the last: codes above the store's
    // highest may still be named by the records, the links or the controllers' rights.
    m_importCode = quint32(m_importCodes->Next());
    m_importAccepted = true;
    return true;
}

void ACSUserManagerWidget::BeginImportRows()
{
    m_importGroup.clear();
    m_importAccepted = false;
    m_importCodes = m_services.personStore->PersonCodeRun();
    m_importCode = quint32(m_importCodes->Next());
    m_importStoredCount = m_services.personStore->GetAllPersonCount();
    m_importDepartments.clear();
    m_importRowsRead = true;
    m_importTaken = 0;
    m_importRefused = 0;
    m_importRow = 0;
    m_importEvents.invalidate();
}

void ACSUserManagerWidget::LetImportEventsThrough()
{
    if (m_importEvents.isValid() && m_importEvents.elapsed() < kEventsEveryMs)
        return;
    QCoreApplication::processEvents();
    m_importEvents.start();
}

void ACSUserManagerWidget::WriteImportGroup()
{
    if (m_importGroup.isEmpty())
        return;
    MeridModel::ACSUserDataManager* store = m_services.personStore;
    // The group and the code counter are committed beside the window, which answers while the disk
    // takes its time; the store learns of them here, on its own thread.
    const QVector<MeridModel::_PERSON> group = m_importGroup;
    const qint64 nextCode = m_importCode;
    int written = -1;
    RunWhileAnswering([store, group, nextCode, &written] { written = store->AddPersonInfoToDBAside(group, nextCode); });
    if (written == 0) {
        store->NotePersonsAdded(group);
        m_importTaken += group.size();
    } else {
        // Nothing of the group was stored. Each person is tried alone, so that one the store refuses does
        // not take the others with it; a refused one is an error, and its ID and card are free again. A
        // store that refuses everyone (held by another program, its disk full) is not asked for each of
        // them: after a few refusals in a row, the rest of the group is refused untried.
        QList<qint64> codes;
        int refusedInARow = 0;
        for (const MeridModel::_PERSON& person : m_importGroup) {
            // A transaction each: the window answers meanwhile.
            LetImportEventsThrough();
            if (refusedInARow < kLoneRefusalsInARow &&
                store->AddPersonInfoToDB(QVector<MeridModel::_PERSON>{person}) == 0) {
                ++m_importTaken;
                refusedInARow = 0;
                continue;
            }
            ++refusedInARow;
            ++m_importRefused;
            AddImportError(QStringLiteral("%1:%2(%3)").arg(tr("The person cannot be saved"), person.name,
                                                          person.personId));
            m_importPending.remove(person.personId);
            m_importPendingCards.remove(person.cardNo);
            codes.append(person.personCode);
        }
        store->DeletePersonID(codes);
        store->SetTableAutoIncrementID(0, m_importCode);
    }
    m_importStoredCount = store->GetAllPersonCount();
    m_importGroup.clear();
}

void ACSUserManagerWidget::EndImportRows(bool complete)
{
    if (complete) {
        WriteImportGroup();
        m_importPending.clear();
        m_importPendingCards.clear();
    }
    // The code kept for the next row is given back to the other roads.
    m_importCodes.reset();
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
