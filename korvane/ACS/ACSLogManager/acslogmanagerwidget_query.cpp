// The access-record search: the condition read from the controls, the time checks, the request to the
// access-control module, the department filter applied here, and the pages of the result. A search ends at
// the store's newest record when it is made, and so does every page of it.
#include <cstdint>
#include <vector>

#include <QCoreApplication>
#include <QHeaderView>
#include <QStandardItemModel>

#include "ACS/ACSLogManager/acslogmanagerwidget.h"
#include "ACS/ACSLogManager/clsloglistitemdelegate.h"
#include "View/Common/qlistsortfilterproxymodel.h"
#include "View/Common/qmodulewaiting.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxdatetimecalendar.h"
#include "lxgui/lxlineedit.h"
#include "lxgui/lxmessagebox.h"
#include "meridcomponent/taltableview.h"
#include "meridlogic/ilogicmodules.h"
#include "meridmodel/acsuserdatamanager.h"

namespace {
const char kTimeFormat[] = "yyyy-MM-dd hh:mm:ss";
constexpr int kCentred = Qt::AlignHCenter | Qt::AlignVCenter;
} // namespace

void ACSLogManagerWidget::InitTable()
{
    if (!m_pTableView)
        m_pTableView = m_pTalTableView->GetQtableview();
    if (!m_pTableView)
        return;
    const QStringList titles = {tr("Time"),       tr("Num"),  tr("Name"),  tr("Card No."),     tr("Controller"),
                                tr("Door"),       tr("Event"), tr("Vertify Style"), tr("Out State"), tr("Operation")};
    m_pModel = new QStandardItemModel(0, ColumnCount);
    m_pProxyModel = new QListSortFilterProxyModel(this);
    m_pProxyModel->setSourceModel(m_pModel);
    m_pTalTableView->SetModel(m_pProxyModel);

    m_pTableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pTableView->header()->setStretchLastSection(true);
    m_pTableView->header()->setMinimumSectionSize(50);
    m_pTableView->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_pTableView->setAlternatingRowColors(true);
    // A view does not own its delegate: this one goes with the view.
    auto* delegate = new clsLogListItemDelegate();
    connect(m_pTableView, &QObject::destroyed, [delegate] { delete delegate; });
    m_pTableView->setItemDelegate(delegate);
    for (int column = 0; column < titles.size(); ++column) {
        m_pModel->setHeaderData(column, Qt::Horizontal, titles.at(column), Qt::DisplayRole);
        m_pModel->setHeaderData(column, Qt::Horizontal, kCentred, Qt::TextAlignmentRole);
    }
    connect(m_pTalTableView, &MeridComponent::TalTableView::SignalOnPerPage, this, &ACSLogManagerWidget::OnPerPage);
    connect(m_pTalTableView, &MeridComponent::TalTableView::SignalOnPage, this, &ACSLogManagerWidget::OnPage);
}

bool ACSLogManagerWidget::GetTimeRange(QDateTime& start, QDateTime& end) const
{
    dateTime->DateTimeRange(start, end);
    return true;
}

void ACSLogManagerWidget::GetQueryCondition(AccessRecord_t& condition)
{
    QDateTime start;
    QDateTime end;
    GetTimeRange(start, end);
    condition.strTime = start.toString(QLatin1String(kTimeFormat)).toStdString();
    condition.strEndTime = end.toString(QLatin1String(kTimeFormat)).toStdString();

    const QString idOrCard = lineEditCardNo->text().trimmed();
    MeridModel::ACSUserDataManager* persons = m_services.personStore;
    const bool person = SetPersonNumberCondition(idOrCard, condition);
    // The store's form of the entered card, whoever holds it: a card no person holds (a stranger refused at a
    // reader, a controller's own card) is what an operator looks for after a refused swipe.
    QString cardNo = persons && !idOrCard.isEmpty() ? persons->GetActualCardNumber(idOrCard).toUpper() : QString();
    // A text that names neither a person nor a card must find nothing, not everything.
    if (!idOrCard.isEmpty() && cardNo.isEmpty() && !person)
        cardNo = QStringLiteral("NO THIS USER");
    condition.strCardNo = cardNo.toStdString();
    condition.strPersonName = lineEditPersonName->text().toStdString();

    const QString all = tr("All");
    condition.strDeviceName = cmbController->currentText() == all ? std::string() : cmbController->currentText().toStdString();
    condition.strDoorName = cmbDoor->currentText() == all ? std::string() : cmbDoor->currentText().toStdString();
    condition.nOpenMethod = cmbVerityType->currentData().toUInt();
    condition.nInOut = uint32_t(std::max(0, cmbOutState->currentIndex()));
    condition.nEventClass = cmbAlarm->currentIndex();
    condition.nEventType = cmbEvent->count() > 0 ? cmbEvent->currentData().toInt() : 0;
    condition.nCardType = cmbCardType->currentIndex() - 1;

    m_lstDepIDs.clear();
    if (m_uDepID != 0 && persons) {
        std::vector<unsigned long> children;
        persons->GetChildDepIDByDepID(qint64(m_uDepID), children);
        for (const unsigned long child : children)
            m_lstDepIDs << int(child);
        m_lstDepIDs << int(m_uDepID);
    }
}

void ACSLogManagerWidget::ShowNotice(const QString& text)
{
    LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), text, 0x4000);
}

void ACSLogManagerWidget::ClearRows()
{
    if (m_pModel)
        m_pModel->removeRows(0, m_pModel->rowCount());
}

void ACSLogManagerWidget::ShowRecords(const std::vector<AccessRecord_t>& records, size_t first)
{
    ClearRows();
    const size_t pageSize = size_t(std::max(1, m_pTalTableView->GetNumOfOnePage()));
    for (size_t i = first; i < records.size() && i < first + pageSize; ++i)
        AddRecordRow(records[i]);
}

bool ACSLogManagerWidget::PersonInDepartments(const AccessRecord_t& record) const
{
    // The record's code names its person, however renamed or renumbered since; a record stored before numbers
    // were kept whose code was given again is in no department of today's persons.
    const RecordPerson shown = PersonOfRecord(record);
    MeridModel::_PERSON person;
    return shown.today && m_services.personStore && m_services.personStore->GetPersonByID(shown.code, person) &&
           m_lstDepIDs.contains(int(person.departmentId));
}

bool ACSLogManagerWidget::SetPersonNumberCondition(const QString& number, AccessRecord_t& condition) const
{
    MeridLogic::IAccessControl* access = m_services.accessControl;
    if (number.isEmpty() || !access)
        return false;
    // Today's holder of a person code is not the person of that code's older records: a row is the person's
    // when it was stored with the number, and a row stored before numbers were kept when its row shows the
    // number, by the one rule the rows, the export and the person panel show a record's person by.
    const std::string text = number.toStdString();
    MeridModel::ACSUserDataManager* persons = m_services.personStore;
    const qint64 today = persons ? persons->GetPersonCode(number) : 0;
    // Records carry 32-bit person codes: a code beyond them names no record.
    const uint32_t todayCode = today > 0 && today <= qint64(UINT32_MAX) ? uint32_t(today) : 0;
    bool kept = false;
    std::vector<AccessRecord_t> earlier;
    if (access->EarlierRecordsOfNumber(text, todayCode, &kept, &earlier) != 0)
        return false;
    std::vector<uint32_t> codes;
    for (const AccessRecord_t& record : earlier) {
        if (PersonOfRecord(record).number == number)
            codes.push_back(record.nPersonID);
    }
    if (!kept && today == 0 && codes.empty())
        return false;
    condition.strPersonNumber = text;
    condition.vecEarlierCodes = codes;
    return true;
}

void ACSLogManagerWidget::OnClickQuery()
{
    if (!m_pTalTableView)
        return;
    QDateTime start;
    QDateTime end;
    GetTimeRange(start, end);
    if (start.toMSecsSinceEpoch() >= end.toMSecsSinceEpoch()) {
        ShowNotice(tr("Over time is larger than startting time."));
        return;
    }
    if (end.toMSecsSinceEpoch() - start.toMSecsSinceEpoch() > kLongestRangeMs) {
        ShowNotice(tr("The difference between of startting time and over time is less than one month."));
        return;
    }
    AccessRecord_t condition;
    GetQueryCondition(condition);
    m_iRecordCount = 0;
    m_iQueryLastRecord = m_services.accessControl ? m_services.accessControl->LastAccessRecord() : -1;
    condition.nLastRecord = m_iQueryLastRecord;

    QModuleWaiting waiting(this);
    waiting.StartWaiting();
    QCoreApplication::processEvents();
    std::vector<AccessRecord_t> result;
    if (MeridLogic::IAccessControl* access = m_services.accessControl) {
        if (m_uDepID == 0) {
            access->QueryAccessRecord(condition, &m_iRecordCount, 0, &result);
        } else {
            condition.nQueryMode = 1;
            access->QueryAccessRecord(condition, &m_iRecordCount, -1, &result);
            m_iRecordCount = int(result.size());
        }
    }
    m_vecLastResult = result;
    QCoreApplication::processEvents();

    if (m_uDepID == 0) {
        ShowRecords(result, 0);
    } else {
        m_vecFilterResult.clear();
        ClearRows();
        const int pageSize = std::max(1, m_pTalTableView->GetNumOfOnePage());
        for (const AccessRecord_t& record : result) {
            if (!PersonInDepartments(record))
                continue;
            if (m_pModel->rowCount() < pageSize)
                AddRecordRow(record);
            m_vecFilterResult.push_back(record);
        }
        m_iRecordCount = int(m_vecFilterResult.size());
    }
    LabQuerySize->setText(QString::number(m_iRecordCount));
    UpdateTotalPage(m_iRecordCount);
    waiting.StopWaiting();
}

void ACSLogManagerWidget::UpdateTotalPage(int count)
{
    const int pageSize = std::max(1, m_pTalTableView->GetNumOfOnePage());
    m_pTalTableView->SetTotalPage(count / pageSize + (count % pageSize ? 1 : 0));
}

void ACSLogManagerWidget::OnPerPage(int nCount)
{
    Q_UNUSED(nCount);
    if (m_uDepID != 0) {
        ShowRecords(m_vecFilterResult, 0);
    } else {
        AccessRecord_t condition;
        GetQueryCondition(condition);
        condition.nQueryMode = 1;
        condition.nLastRecord = m_iQueryLastRecord;
        std::vector<AccessRecord_t> page;
        if (m_services.accessControl)
            m_services.accessControl->QueryAccessRecordPage(m_pTalTableView->GetNumOfOnePage(), 1, condition, &page);
        ShowRecords(page, 0);
    }
    m_pTalTableView->SetCurPage(1);
    UpdateTotalPage(m_iRecordCount);
}

void ACSLogManagerWidget::OnPage(int nPage)
{
    const int pageSize = std::max(1, m_pTalTableView->GetNumOfOnePage());
    if (m_uDepID != 0) {
        const size_t first = size_t(pageSize) * size_t(std::max(0, nPage - 1));
        ShowRecords(m_vecFilterResult, first);
        return;
    }
    AccessRecord_t condition;
    GetQueryCondition(condition);
    condition.nQueryMode = 1;
    condition.nLastRecord = m_iQueryLastRecord;
    std::vector<AccessRecord_t> page;
    if (m_services.accessControl)
        m_services.accessControl->QueryAccessRecordPage(pageSize, nPage, condition, &page);
    ShowRecords(page, 0);
}
