#include "ACS/ACSMainControl/drawuserfacedatainfo.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QStandardItemModel>

#include "ACS/ACSMainControl/drawinfoform.h"
#include "View/Common/kindnotification.h"
#include "View/Common/qmodulewaiting.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxheaderview.h"
#include "lxgui/lxmessagebox.h"
#include "meridlogic/ilogicmodules.h"
#include "meridmodel/acsuserdatamanager.h"

namespace {
enum Column { ColNo, ColJob, ColName, ColDepartment, ColDeviceFace, ColLocalFace, ColumnCount };
const int kDialogFlag = 1;

QStandardItem* MakeItem(const QVariant& display, bool red)
{
    auto* item = new QStandardItem();
    item->setData(display, Qt::DisplayRole);
    item->setEditable(false);
    item->setForeground(QBrush(red ? Qt::red : Qt::black));
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}
} // namespace

struct DrawUserFaceDataInfo::Form : DrawInfoForm
{
};

DrawUserFaceDataInfo::DrawUserFaceDataInfo(MeridModel::ACSUserDataManager* persons,
                                           MeridLogic::IAccessControl* accessControl, QWidget* parent)
    : LXGUI::LXCustomDialog(Ok | Cancel, parent, kDialogFlag), m_pUi(new Form), m_pPersons(persons),
      m_pAccessControl(accessControl)
{
    m_pUi->Setup(GetCentralWidget(), QStringLiteral("DrawUserFaceDataInfo"),
                 QStringLiteral("tableDrawUserFaceDataInfo"), tr("Device Title:"));
    SetButtonText(Ok, tr("Extract To User"));
    SetButtonText(Cancel, tr("Cancel"));
    resize(777, 646);
    SetTitle(tr("Draw user face data infomation"));
    SetupTable();
    connect(this, &LXCustomDialog::SignalCancelButtonClicked, this, &DrawUserFaceDataInfo::OnClose);
    connect(this, &LXCustomDialog::SignalOkButtonClicked, this, &DrawUserFaceDataInfo::OnPersonManager);
    connect(this, &DrawUserFaceDataInfo::SignalNotification, this, &DrawUserFaceDataInfo::OnNotification);
    m_pWaiting = new QModuleWaiting(this);
    m_pWaiting->hide();
    hide();
}

DrawUserFaceDataInfo::~DrawUserFaceDataInfo()
{
    delete m_pUi;
}

void DrawUserFaceDataInfo::SetupTable()
{
    m_pModel = new QStandardItemModel(0, ColumnCount, this);
    LXGUI::LXTableView* table = m_pUi->table;
    m_pUi->SetupView(m_pModel, {80, 100, 100, 100, 120, 120});
    m_pUi->FollowRowChecks(m_pModel);
    m_pModel->setHeaderData(ColNo, Qt::Horizontal, true, LXGUI::struTreeViewData::HeaderCheckRole);
    const QString faceCount = QStringLiteral("%1(%2)");
    const QString headers[ColumnCount] = {
        tr("  No."),
        tr("Job Num"),
        tr("Name"),
        tr("Department"),
        faceCount.arg(tr("Face count"), tr("Device")),
        faceCount.arg(tr("Face count"), tr("LocalStore")),
    };
    for (int column = 0; column < ColumnCount; ++column) {
        m_pModel->setHeaderData(column, Qt::Horizontal, headers[column], Qt::EditRole);
    }
    m_pModel->setHeaderData(ColNo, Qt::Horizontal, Qt::Unchecked, Qt::CheckStateRole);
    table->setSortingEnabled(true);
    connect(table->header(), &QHeaderView::sectionClicked, this, &DrawUserFaceDataInfo::OnSectionClicked);
    connect(m_pUi->header, &LXGUI::LXHeaderView::SignalHeadClicked, this,
            [this](Qt::CheckState state) { OnSelectAllRows(ColNo, state == Qt::Checked); });
    m_sortColumn = ColJob;
    m_sortOrder = Qt::AscendingOrder;
    table->header()->setSortIndicator(m_sortColumn, Qt::AscendingOrder);
    OnSectionClicked(ColJob);
}

void DrawUserFaceDataInfo::SetDeviceTitle(const QString& name)
{
    m_pUi->labelTitle->setText(name);
}

void DrawUserFaceDataInfo::SetWaiting(bool waiting)
{
    if (waiting)
        m_pWaiting->StartWaiting();
    else
        m_pWaiting->StopWaiting();
}

void DrawUserFaceDataInfo::AddFaceRow()
{
    const int n = m_pModel->rowCount();
    if (m_currentRecord.jobNumber.isEmpty())
        return;
    const qint64 key = m_pPersons->GetPersonCode(m_currentRecord.jobNumber);
    if (key == 0)
        return;
    MeridModel::ACSPersonInfo_t person;
    m_pPersons->GetPersonByID(key, person);
    const bool local = m_pPersons->IsPersonHasFaceData(key);
    const QString department =
        m_pPersons->ChangeDepStuToString(m_pPersons->GetDepartmentByDepID(person.departmentId));
    const bool received = !m_currentRecord.faceData.isEmpty();

    QStandardItem* number = MakeItem(n + 1, local);
    number->setCheckable(true);
    number->setCheckState(NewRowCheckState(m_pModel));
    QStandardItem* job = MakeItem(person.personId, local);
    job->setData(static_cast<quint32>(key), Qt::UserRole);
    QStandardItem* deviceFace = MakeItem(received ? 1 : 0, local);
    if (received)
        deviceFace->setData(m_currentRecord.faceData, Qt::UserRole);
    m_pModel->insertRow(n, {number, job, MakeItem(person.name, local), MakeItem(department, local), deviceFace,
                            MakeItem(local ? 1 : 0, local)});
}

void DrawUserFaceDataInfo::OnSectionClicked(int column)
{
    m_pUi->SortOrRestore(m_pModel, column, {ColJob, ColDepartment}, m_sortColumn, m_sortOrder);
}

void DrawUserFaceDataInfo::OnSelectAllRows(int, bool checked)
{
    SetAllRowsChecked(m_pModel, checked);
}

bool DrawUserFaceDataInfo::CollectCheckedRows()
{
    m_checkedRecords.clear();
    for (int row : CheckedRows(m_pModel)) {
        auto text = [this, row](int column) { return m_pModel->index(row, column).data().toString(); };
        DrawFaceRecord_t record;
        record.index = text(ColNo);
        record.personKey = m_pModel->index(row, ColJob).data(Qt::UserRole).toUInt();
        record.jobNumber = text(ColJob);
        record.name = text(ColName);
        record.department = text(ColDepartment);
        record.faceData = m_pModel->index(row, ColDeviceFace).data(Qt::UserRole).toString();
        record.hasLocalFace = text(ColLocalFace).toInt() > 0;
        m_checkedRecords.append(record);
    }
    if (m_checkedRecords.isEmpty()) {
        OnNotification(QObject::tr("Prompt"), tr("Please check person!"), 1);
        return false;
    }
    return true;
}

void DrawUserFaceDataInfo::OnPersonManager()
{
    if (!CollectCheckedRows())
        return;
    if (LXGUI::LXMessageBox::ShowInformation(this, QObject::tr("Prompt"),
                                             tr("Are you sure extract these facedata to user manager?"),
                                             0x400 | 0x2000) != 0x400)
        return;
    // Events are processed from here on, and closing the dialog meanwhile empties the ticked records: the
    // writing works on its own copy.
    const QVector<DrawFaceRecord_t> records = m_checkedRecords;
    m_pWaiting->StartWaiting();
    bool found = false;
    EnsureDefaultDepartment(m_pPersons, QStringLiteral("Default Department"), found);

    int failures = 0;
    for (const DrawFaceRecord_t& record : records) {
        if (record.jobNumber.isEmpty())
            continue;
        const bool written = record.hasLocalFace ? m_pPersons->UpdateFaceDataToDB(record.personKey, record.faceData)
                                                 : m_pPersons->InsertFaceDataToDB(record.personKey, record.faceData);
        QCoreApplication::processEvents();
        if (!written)
            ++failures;
    }
    m_pWaiting->StopWaiting();
    if (failures > 0)
        emit SignalNotification(QObject::tr("Prompt"), tr("Update Failure!"), 1);
    else
        emit SignalNotification(QObject::tr("Prompt"), tr("Successfully update face data information to users!"), 1);
}

void DrawUserFaceDataInfo::OnCloseBtmClicked()
{
    OnClose();
}

void DrawUserFaceDataInfo::OnClose()
{
    m_pWaiting->StopWaiting();
    if (m_pAccessControl)
        m_pAccessControl->StopDrawCardInfo(m_deviceId);
    m_checkedRecords.clear();
    ClearRows(m_pModel);
    emit SignalStopDrawInfo();
    hide();
}

void DrawUserFaceDataInfo::OnNotification(const QString& title, const QString& text, int kind)
{
    ShowKindNotification(title, text, kind);
}
