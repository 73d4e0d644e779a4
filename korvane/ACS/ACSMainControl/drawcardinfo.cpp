#include "ACS/ACSMainControl/drawcardinfo.h"

#include <QHeaderView>
#include <QLabel>
#include <QStandardItemModel>

#include "ACS/ACSMainControl/drawinfoform.h"
#include "View/Common/kindnotification.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxheaderview.h"
#include "meridlogic/ilogicmodules.h"
#include "meridmodel/acsuserdatamanager.h"

namespace {
enum Column { ColNo, ColJob, ColName, ColCard, ColType, ColDepartment, ColFingers, ColumnCount };
const char* const kHeaders[ColumnCount] = {
    QT_TRANSLATE_NOOP("DrawCardInfo", "  No."),       QT_TRANSLATE_NOOP("DrawCardInfo", "Job Num"),
    QT_TRANSLATE_NOOP("DrawCardInfo", "Name"),        QT_TRANSLATE_NOOP("DrawCardInfo", "Card Number"),
    QT_TRANSLATE_NOOP("DrawCardInfo", "Card Type"),   QT_TRANSLATE_NOOP("DrawCardInfo", "Department"),
    QT_TRANSLATE_NOOP("DrawCardInfo", "Fingerprint Number"),
};
const int kDialogFlag = 1;
const int kFingerSlots = 3;

QStandardItem* MakeItem(const QVariant& display)
{
    auto* item = new QStandardItem();
    item->setData(display, Qt::DisplayRole);
    item->setEditable(false);
    item->setForeground(QBrush(Qt::black));
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}
} // namespace

struct DrawCardInfo::Form : DrawInfoForm
{
};

DrawCardInfo::DrawCardInfo(MeridModel::ACSUserDataManager* persons, MeridLogic::IAccessControl* accessControl,
                           QWidget* parent)
    : LXGUI::LXCustomDialog(Ok | Cancel | Other, parent, kDialogFlag), m_pUi(new Form), m_pPersons(persons),
      m_pAccessControl(accessControl), m_today([] { return QDate::currentDate(); })
{
    m_pUi->Setup(GetCentralWidget(), QStringLiteral("DrawCardInfo"), QStringLiteral("tableDrawCardInfo"),
                 tr("Device Title:"));
    SetButtonText(Ok, tr("Export"));
    SetButtonText(Cancel, tr("Cancel"));
    SetButtonText(Other, tr("Extract To User"));
    resize(777, 646);
    SetTitle(tr("Draw Card Infomation"));
    SetupTable();
    connect(this, &LXCustomDialog::SignalCancelButtonClicked, this, &DrawCardInfo::OnClose);
    connect(this, &LXCustomDialog::SignalOkButtonClicked, this, &DrawCardInfo::OnExport);
    connect(this, &LXCustomDialog::SignalOtherButtonClicked, this, &DrawCardInfo::OnPersonManager);
    connect(this, &DrawCardInfo::SignalNotification, this, &DrawCardInfo::OnNotification);
    connect(this, &DrawCardInfo::SignalFileNotification, this, &DrawCardInfo::OnFileNotification);
    hide();
}

DrawCardInfo::~DrawCardInfo()
{
    delete m_pUi;
}

void DrawCardInfo::SetupTable()
{
    m_pModel = new QStandardItemModel(0, ColumnCount, this);
    LXGUI::LXTableView* table = m_pUi->table;
    m_pUi->SetupView(m_pModel, {80, 100, 100, 100, 100, 120, 100});
    m_pUi->FollowRowChecks(m_pModel);
    for (int column = 0; column < ColumnCount; ++column) {
        m_pModel->setHeaderData(column, Qt::Horizontal, tr(kHeaders[column]), Qt::EditRole);
        m_pModel->setHeaderData(column, Qt::Horizontal, true, LXGUI::struTreeViewData::HeaderCheckRole);
    }
    m_pModel->setHeaderData(ColNo, Qt::Horizontal, Qt::Unchecked, Qt::CheckStateRole);
    table->setSortingEnabled(true);
    connect(table->header(), &QHeaderView::sectionClicked, this, &DrawCardInfo::OnSectionClicked);
    connect(m_pUi->header, &LXGUI::LXHeaderView::SignalHeadClicked, this,
            [this](Qt::CheckState state) { OnSelectAllRows(ColNo, state == Qt::Checked); });
    m_sortColumn = ColJob;
    m_sortOrder = Qt::AscendingOrder;
    table->header()->setSortIndicator(m_sortColumn, Qt::AscendingOrder);
    OnSectionClicked(ColJob);
}

void DrawCardInfo::SetDeviceTitle(const QString& name)
{
    m_pUi->labelTitle->setText(name);
}

void DrawCardInfo::AddCardRow()
{
    const int n = m_pModel->rowCount();
    if (m_currentRecord.cardNumber.isEmpty())
        return;
    QList<QStandardItem*> items;
    QStandardItem* number = MakeItem(n + 1);
    number->setCheckable(true);
    number->setCheckState(NewRowCheckState(m_pModel));
    items << number << MakeItem(m_currentRecord.jobNumber) << MakeItem(m_currentRecord.name);
    QStandardItem* card = MakeItem(m_pPersons->GetShowCardNumber(m_currentRecord.cardNumber));
    card->setData(m_currentRecord.cardPassword, Qt::UserRole);
    QStandardItem* type = MakeItem(m_currentRecord.cardTypeName);
    type->setData(m_currentRecord.cardType, Qt::UserRole);
    items << card << type << MakeItem(m_currentRecord.department) << MakeItem(m_currentRecord.fingerprintCount);
    m_pModel->insertRow(n, items);
    // A record short of three fingerprint texts keeps the missing slots empty.
    for (int slot = 0; slot < kFingerSlots; ++slot)
        m_pModel->setData(m_pModel->index(n, ColFingers), m_currentRecord.fingerprints.value(slot),
                          Qt::UserRole + slot);
}

void DrawCardInfo::OnSectionClicked(int column)
{
    m_pUi->SortOrRestore(m_pModel, column, {ColJob, ColCard}, m_sortColumn, m_sortOrder);
}

void DrawCardInfo::OnSelectAllRows(int, bool checked)
{
    SetAllRowsChecked(m_pModel, checked);
}

bool DrawCardInfo::CollectCheckedRows()
{
    m_checkedRecords.clear();
    for (int row : CheckedRows(m_pModel)) {
        auto text = [this, row](int column) { return m_pModel->index(row, column).data().toString(); };
        DrawCardRecord_t record;
        record.index = text(ColNo);
        record.jobNumber = text(ColJob);
        record.name = text(ColName);
        record.cardNumber = text(ColCard);
        record.cardPassword = m_pModel->index(row, ColCard).data(Qt::UserRole).toString();
        record.cardTypeName = text(ColType);
        record.cardType = m_pModel->index(row, ColType).data(Qt::UserRole).toInt();
        record.department = text(ColDepartment);
        record.fingerprintCount = text(ColFingers).toInt();
        for (int slot = 0; slot < kFingerSlots; ++slot)
            record.fingerprints << m_pModel->index(row, ColFingers).data(Qt::UserRole + slot).toString();
        m_checkedRecords.append(record);
    }
    if (m_checkedRecords.isEmpty()) {
        OnNotification(QObject::tr("Prompt"), tr("Please select first!"), 1);
        return false;
    }
    return true;
}

void DrawCardInfo::OnCloseBtmClicked()
{
    OnClose();
}

void DrawCardInfo::OnClose()
{
    if (m_pAccessControl)
        m_pAccessControl->StopDrawCardInfo(m_deviceId);
    m_checkedRecords.clear();
    ClearRows(m_pModel);
    emit SignalStopDrawInfo();
    hide();
}

void DrawCardInfo::OnNotification(const QString& title, const QString& text, int kind)
{
    ShowKindNotification(title, text, kind);
}

void DrawCardInfo::OnFileNotification(const QString& text, const QString& path, int kind)
{
    ShowKindNotification(text, path, kind);
}
