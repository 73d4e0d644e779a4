#include "ACS/ACSUserManager/acsusermanagerwidget.h"

#include <algorithm>

#include <QHeaderView>
#include <QStandardItemModel>

#include "ACS/ACSUserManager/acsusermanagerwidgetform.h"
#include "ACS/ACSUserManager/tablelistoperatebtn.h"
#include "View/Common/pixmapbuttonex.h"
#include "View/Common/qlistsortfilterproxymodel.h"
#include "lxgui/lxbaseview.h"
#include "meridcomponent/taltableview.h"
#include "meridmodel/acsuserdatamanager.h"

void ACSUserManagerWidget::InitPersonTable()
{
    MeridComponent::TalTableView* table = m_pUi->m_pPersonTablelist;
    m_pTableView = table->GetQtableview();
    if (!m_pTableView)
        return;
    QHeaderView* header = m_pTableView->header();
    connect(header, &QHeaderView::sectionClicked, this, &ACSUserManagerWidget::OnTableViewHeaderClicked);
    header->setSortIndicatorShown(true);
    header->setSortIndicator(m_iSortColumn, static_cast<Qt::SortOrder>(m_iSortOrder));
    header->setSectionsClickable(true);

    m_pItemModel = new QStandardItemModel(0, ColCount);
    m_pProxyModel = new QListSortFilterProxyModel(this);
    m_pProxyModel->setSourceModel(m_pItemModel);
    table->SetModel(m_pProxyModel);

    m_pTableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pTableView->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_pTableView->setAlternatingRowColors(true);

    static const char* const kCaptions[ColCount] = {
        "", QT_TR_NOOP("Num"), QT_TR_NOOP("Name"), QT_TR_NOOP("Card No."), QT_TR_NOOP("CardType"),
        QT_TR_NOOP("Department"), QT_TR_NOOP("Count of fingerprint"), QT_TR_NOOP("Operation")};
    for (int column = 0; column < ColCount; ++column) {
        const QString caption = column == ColCheck ? QString() : tr(kCaptions[column]);
        m_pItemModel->setHeaderData(column, Qt::Horizontal, caption, Qt::EditRole);
        m_pItemModel->setHeaderData(column, Qt::Horizontal, true, kHeaderFlagRole);
    }
    m_pItemModel->setHeaderData(ColCheck, Qt::Horizontal, Qt::Unchecked, Qt::CheckStateRole);
    m_pTableView->setColumnWidth(ColCheck, 40);

    connect(table, &MeridComponent::TalTableView::SignalOnPerPage, this, &ACSUserManagerWidget::OnPerPage);
    connect(table, &MeridComponent::TalTableView::SignalOnPage, this, &ACSUserManagerWidget::OnPage);
}

QString ACSUserManagerWidget::GetCardTypeName(int cardType)
{
    switch (cardType) {
    case 0:
        return QObject::tr("Normal Card");
    case 1:
        return QObject::tr("VIP Card");
    case 2:
        return QObject::tr("Visitor Card");
    case 3:
        return QObject::tr("Patrol Card");
    case 4:
        return QObject::tr("Blacklist Card");
    case 5:
        return QObject::tr("Intimidate Card");
    default:
        return QString();
    }
}

QString ACSUserManagerWidget::GetDepartmentName(const MeridModel::_DepartmentnodeInfo& department)
{
    for (int level = 5; level >= 2; --level) {
        const QString name = department.levelNames.value(level - 1);
        if (!name.isEmpty())
            return name;
    }
    return department.levelNames.value(0);
}

bool ACSUserManagerWidget::IsInCurrentDepartment(const MeridModel::_DepartmentnodeInfo& department) const
{
    if (m_uCurDepID == 0 || !m_services.personStore)
        return false;
    const MeridModel::_DepartmentnodeInfo current =
        m_services.personStore->GetDepartmentByDepID(static_cast<qint64>(m_uCurDepID));
    const int level = current.level;
    if (level < 1 || level > 5 || department.level < level)
        return false;
    for (int index = 0; index < level; ++index) {
        if (department.levelNames.value(index) != current.levelNames.value(index))
            return false;
    }
    return true;
}

void ACSUserManagerWidget::DropOperationCell(int row)
{
    const QModelIndex index = m_pProxyModel->index(row, ColOperation);
    if (QWidget* cell = m_pTableView ? m_pTableView->indexWidget(index) : nullptr) {
        cell->hide();
        m_pTableView->setIndexWidget(index, nullptr);   // the view deletes the cell later
    }
}

void ACSUserManagerWidget::RemoveAllRows()
{
    if (!m_pItemModel)
        return;
    if (m_pTableView) {
        for (int row = 0; row < m_pItemModel->rowCount(); ++row)
            DropOperationCell(row);
    }
    m_pItemModel->removeRows(0, m_pItemModel->rowCount());
}

void ACSUserManagerWidget::SetPersonRowTexts(int row, const MeridModel::_PERSON& person,
                                             const MeridModel::_DepartmentnodeInfo& department, bool withDepartmentData)
{
    const auto cell = [this, row](int column) {
        QStandardItem* item = m_pItemModel->item(row, column);
        if (!item) {
            item = new QStandardItem;
            item->setEditable(false);
            m_pItemModel->setItem(row, column, item);
        }
        return item;
    };
    QStandardItem* idItem = cell(ColPersonId);
    idItem->setText(person.personId);
    idItem->setData(QVariant::fromValue<qulonglong>(static_cast<qulonglong>(person.personCode)), Qt::UserRole);
    cell(ColName)->setText(person.name);
    const QString shownCard = person.cardNo.isEmpty() || !m_services.personStore
                                  ? QString()
                                  : m_services.personStore->GetShowCardNumber(person.cardNo);
    cell(ColCardNo)->setText(shownCard);
    cell(ColCardType)->setText(GetCardTypeName(person.cardType));
    QStandardItem* departmentItem = cell(ColDepartment);
    departmentItem->setText(GetDepartmentName(department));
    if (withDepartmentData)
        departmentItem->setData(QVariant::fromValue<qulonglong>(static_cast<qulonglong>(person.departmentId)),
                                Qt::UserRole);
    cell(ColFingerprints)->setText(QString::number(person.FingerprintCount()));
}

QMap<qint64, MeridModel::_DepartmentnodeInfo> ACSUserManagerWidget::ReadDepartments() const
{
    return m_services.personStore ? m_services.personStore->GetMapDepartmentInfo()
                                  : QMap<qint64, MeridModel::_DepartmentnodeInfo>();
}

void ACSUserManagerWidget::AppendPersonRow(const MeridModel::_PERSON& person,
                                           const MeridModel::_DepartmentnodeInfo& department)
{
    const int row = m_pItemModel->rowCount();
    m_pItemModel->insertRow(row);
    auto* check = new QStandardItem;
    check->setEditable(false);
    check->setCheckable(true);
    check->setCheckState(Qt::Unchecked);
    m_pItemModel->setItem(row, ColCheck, check);
    SetPersonRowTexts(row, person, department, true);
    auto* operation = new QStandardItem;
    operation->setEditable(false);
    m_pItemModel->setItem(row, ColOperation, operation);
    SetRowOperationWidget(row, person);
}

void ACSUserManagerWidget::FillPersonRows(const std::vector<MeridModel::_PERSON>& persons,
                                          unsigned long selectPersonCode)
{
    if (!m_pItemModel || !m_pTableView)
        return;
    RemoveAllRows();
    const int pageSize = m_pUi->m_pPersonTablelist->GetNumOfOnePage();
    // One read of the departments serves the whole page.
    const QMap<qint64, MeridModel::_DepartmentnodeInfo> departments =
        persons.empty() ? QMap<qint64, MeridModel::_DepartmentnodeInfo>() : ReadDepartments();
    for (const MeridModel::_PERSON& person : persons) {
        if (person.personCode == 0)
            continue;
        // The store hands one page; a longer list is cut at one page.
        if (pageSize > 0 && m_pItemModel->rowCount() >= pageSize)
            break;
        AppendPersonRow(person, departments.value(person.departmentId));
    }
    if (selectPersonCode == 0)
        return;
    for (int row = 0; row < m_pItemModel->rowCount(); ++row) {
        if (m_pItemModel->item(row, ColPersonId)->data(Qt::UserRole).toULongLong() == selectPersonCode) {
            m_pTableView->setCurrentIndex(m_pProxyModel->index(row, ColCheck));
            break;
        }
    }
}

void ACSUserManagerWidget::UpdateCurrentRow(const MeridModel::_PERSON& person)
{
    if (!m_pTableView || !m_pItemModel)
        return;
    const QModelIndex current = m_pTableView->currentIndex();
    if (!current.isValid())
        return;
    const int row = m_pProxyModel->mapToSource(current).row();
    if (row < 0 || row >= m_pItemModel->rowCount())
        return;
    SetPersonRowTexts(row, person, ReadDepartments().value(person.departmentId), false);
    UpdateRowOperationWidget(row, person);
}

void ACSUserManagerWidget::UpdateTotalPage()
{
    const int count = m_services.personStore ? m_services.personStore->GetPersonCount() : 0;
    const int size = m_pUi->m_pPersonTablelist->GetNumOfOnePage();
    int total = 0;
    if (size > 0)
        total = count / size + (count % size != 0 ? 1 : 0);
    m_pUi->m_pPersonTablelist->SetTotalPage(total);
}

bool ACSUserManagerWidget::GetCheckedPersonCodes(std::vector<unsigned long>& codes) const
{
    bool any = false;
    if (!m_pItemModel)
        return false;
    for (int row = 0; row < m_pItemModel->rowCount(); ++row) {
        const QStandardItem* check = m_pItemModel->item(row, ColCheck);
        if (!check || check->checkState() != Qt::Checked)
            continue;
        codes.push_back(static_cast<unsigned long>(m_pItemModel->item(row, ColPersonId)->data(Qt::UserRole).toULongLong()));
        any = true;
    }
    return any;
}

void ACSUserManagerWidget::OnSelectAllRows(int /*iColumn*/, bool bIsSelAll)
{
    if (!m_pItemModel)
        return;
    const Qt::CheckState state = bIsSelAll ? Qt::Checked : Qt::Unchecked;
    for (int row = 0; row < m_pItemModel->rowCount(); ++row) {
        if (QStandardItem* check = m_pItemModel->item(row, ColCheck))
            check->setCheckState(state);
    }
}

void ACSUserManagerWidget::OnSlotUpdateDep(MeridModel::Department_NodeInfo_t /*stuOldDep*/,
                                           MeridModel::Department_NodeInfo_t stuNewDep)
{
    if (!m_pItemModel)
        return;
    const QString name = GetDepartmentName(stuNewDep);
    for (int row = 0; row < m_pItemModel->rowCount(); ++row) {
        QStandardItem* item = m_pItemModel->item(row, ColDepartment);
        if (item && item->data(Qt::UserRole).toLongLong() == stuNewDep.id)
            item->setText(name);
    }
}

void ACSUserManagerWidget::OnUpdatePersonSize(ulong iPersonSize)
{
    m_pUi->label->setText(tr("Department List") + QStringLiteral("(%1)").arg(iPersonSize));
}

void ACSUserManagerWidget::SetRowOperationWidget(int row, const MeridModel::_PERSON& person)
{
    auto* operation = new TableListOperateBtn(this);
    connect(operation->m_pModifyBtn, &QPushButton::clicked, this, &ACSUserManagerWidget::OnBtnClickListEdit);
    connect(operation->m_pDeleteBtn, &QPushButton::clicked, this, &ACSUserManagerWidget::OnBtnClickListDelete);
    connect(operation, &TableListOperateBtn::SignalClickLabelBtn, this, &ACSUserManagerWidget::OnBtnClickListLabelBtn);
    connect(operation->m_pQRCodeBtn, &QPushButton::clicked, this, &ACSUserManagerWidget::OnBtnClickListQRCode);
    const bool hasCard = !person.cardNo.isEmpty();
    operation->SetLostReportEnabled(hasCard);
    operation->SetFreezeEnabled(hasCard);
    if (hasCard)
        operation->SetFreezeMode((person.cardState & 1) == 0);
    m_pTableView->setIndexWidget(m_pProxyModel->index(row, ColOperation), operation);
}

void ACSUserManagerWidget::UpdateRowOperationWidget(int row, const MeridModel::_PERSON& person)
{
    auto* operation =
        qobject_cast<TableListOperateBtn*>(m_pTableView->indexWidget(m_pProxyModel->index(row, ColOperation)));
    if (!operation)
        return;
    const bool hasCard = !person.cardNo.isEmpty();
    operation->SetLostReportEnabled(hasCard);
    operation->SetFreezeEnabled(hasCard);
}
