#include "ACS/ACSUserManager/acsusermanagerwidget.h"

#include <algorithm>

#include <QHeaderView>
#include <QStandardItemModel>

#include "ACS/ACSUserManager/acsusermanagerwidgetform.h"
#include "ACS/ACSUserManager/deptreewidget.h"
#include "View/Common/qlistsortfilterproxymodel.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxdatetimeedit.h"
#include "lxgui/lxlineedit.h"
#include "meridcomponent/taltableview.h"
#include "meridmodel/acsuserdatamanager.h"

using MeridModel::_PERSON;

int ACSUserManagerWidget::QueryBlockOfPage(int page, int pageSize)
{
    if (pageSize <= 0 || page <= 0)
        return 0;
    const int pagesPerBlock = std::max(1, kQueryBlockSize / pageSize);
    int block = page / pagesPerBlock;
    if (page % pagesPerBlock == 0)
        --block;
    return std::max(0, block);
}

std::vector<_PERSON> ACSUserManagerWidget::ReadPage(int page) const
{
    std::vector<_PERSON> persons;
    if (m_services.personStore)
        m_services.personStore->GetPersonInfo(m_pUi->m_pPersonTablelist->GetNumOfOnePage(), page, m_uCurDepID,
                                              persons);
    return persons;
}

_PERSON ACSUserManagerWidget::SearchCondition(const QString& text, bool withCertificate, bool withCutOff) const
{
    _PERSON condition;
    condition.departmentId = static_cast<qint64>(m_uCurDepID);
    // As typed: the store finds it in the card numbers as the list shows them, and whole as stored.
    condition.cardNo = text;
    condition.personId = text;
    condition.name = text;
    if (withCertificate)
        condition.certificateNo = text;
    if (withCutOff)
        GetCutOffTime(condition.validTo);
    return condition;
}

bool ACSUserManagerWidget::GetCutOffTime(QDateTime& cutOff) const
{
    cutOff = m_pUi->endDateTime->dateTime();
    return true;
}

void ACSUserManagerWidget::RefreshPersonList()
{
    // The list is filled when the store can be read again.
    if (!WaitForStore())
        return;
    if (m_uCurDepID == 0)
        m_uCurDepID = m_pUi->m_pAcsDepTreeWidget->GetSelectedDepID();
    if (m_services.personStore) {
        _PERSON condition;
        condition.departmentId = static_cast<qint64>(m_uCurDepID);
        m_services.personStore->QueryPersonInfoFromDB(condition, MeridModel::QueryPersonByDepartment, 0);
    }
    const std::vector<_PERSON> persons = ReadPage(1);
    FillPersonRows(persons, 0);
    UpdateTotalPage();
    m_pUi->m_pPersonTablelist->SetCurPage(persons.empty() ? 0 : 1);
}

void ACSUserManagerWidget::OnPerPage(int /*nCount*/)
{
    FillPersonRows(ReadPage(1), 0);
    UpdateTotalPage();
    m_pUi->m_pPersonTablelist->SetCurPage(1);
}

void ACSUserManagerWidget::OnPage(int nPage)
{
    FillPersonRows(ReadPage(nPage), 0);
}

void ACSUserManagerWidget::ReloadQueryBlock()
{
    QDateTime cutOff;
    GetCutOffTime(cutOff);
    m_strRawSearchText = m_pUi->lineEditCardNo->text();
    const QString text = m_strRawSearchText.trimmed();
    if (!m_services.personStore)
        return;
    if (text.isEmpty() && !m_bHighSearchOpen) {
        _PERSON condition;
        condition.departmentId = static_cast<qint64>(m_uCurDepID);
        const int block = QueryBlockOfPage(m_pUi->m_pPersonTablelist->GetCurPage(),
                                           m_pUi->m_pPersonTablelist->GetNumOfOnePage());
        m_services.personStore->QueryPersonInfoFromDB(condition, MeridModel::QueryPersonByDepartment, block);
        return;
    }
    UpdateSortIndicator();
    m_strSearchText = text;
    m_services.personStore->QueryPersonInfoFromDB(SearchCondition(text, true, m_bHighSearchOpen),
                                                  MeridModel::QueryPersonByIdNameCardCertificate, 0);
}

void ACSUserManagerWidget::RefillCurrentPage()
{
    ReloadQueryBlock();
    MeridComponent::TalTableView* table = m_pUi->m_pPersonTablelist;
    int page = table->GetCurPage();
    if (!m_pItemModel || m_pItemModel->rowCount() == 0)
        page = std::max(1, page - 1);
    const std::vector<_PERSON> persons = ReadPage(page);
    if (m_pItemModel && m_pTableView) {
        const int size = table->GetNumOfOnePage();
        const QMap<qint64, MeridModel::_DepartmentnodeInfo> departments = ReadDepartments();
        std::vector<qulonglong> shown;
        for (int row = 0; row < std::min(size, m_pItemModel->rowCount()); ++row)
            shown.push_back(m_pItemModel->item(row, ColPersonId)->data(Qt::UserRole).toULongLong());
        for (const _PERSON& person : persons) {
            const qulonglong code = static_cast<qulonglong>(person.personCode);
            if (code == 0 || std::find(shown.begin(), shown.end(), code) != shown.end())
                continue;
            AppendPersonRow(person, departments.value(person.departmentId));
        }
    }
    UpdateTotalPage();
    table->SetCurPage(page);
}

void ACSUserManagerWidget::OnClickQueryBtn()
{
    QDateTime cutOff;
    GetCutOffTime(cutOff);
    m_strRawSearchText = m_pUi->lineEditCardNo->text();
    const QString text = m_strRawSearchText.trimmed();
    if (text.isEmpty() && !m_bHighSearchOpen) {
        OnClickClearListSeartchBtn();
        return;
    }
    UpdateSortIndicator();
    m_strSearchText = text;
    if (m_services.personStore)
        m_services.personStore->QueryPersonInfoFromDB(SearchCondition(text, true, m_bHighSearchOpen),
                                                      MeridModel::QueryPersonByIdNameCardCertificate, 0);
    OnPage(1);
    UpdateTotalPage();
    m_pUi->m_pPersonTablelist->SetCurPage(1);
}

void ACSUserManagerWidget::OnClickClearListSeartchBtn()
{
    m_strRawSearchText.clear();
    m_strSearchText.clear();
    UpdateSortIndicator();
    RefreshPersonList();
}

void ACSUserManagerWidget::OnClickHighSearchBtn()
{
    if (m_bHighSearchOpen) {
        m_pUi->timelabel->hide();
        m_pUi->endDateTime->hide();
        SetHighSearchImages(QStringLiteral("./Skin/theme1/ACS/PTZ-raise.png"));
        m_bHighSearchOpen = false;
    } else {
        m_pUi->timelabel->show();
        m_pUi->endDateTime->show();
        SetHighSearchImages(QStringLiteral("./Skin/theme1/ACS/PTZ-pull.png"));
        m_bHighSearchOpen = true;
    }
}

void ACSUserManagerWidget::OnTableViewHeaderClicked(int iCloumn)
{
    MeridModel::SORT_BY_COLUMN_e type;
    const bool ascending = m_iSortOrder != Qt::AscendingOrder;  // the order about to be taken
    switch (iCloumn) {
    case ColPersonId:
        type = ascending ? MeridModel::SortByPersonIdAsc : MeridModel::SortByPersonIdDesc;
        break;
    case ColCardNo:
        type = ascending ? MeridModel::SortByCardNoAsc : MeridModel::SortByCardNoDesc;
        break;
    case ColCardType:
        type = ascending ? MeridModel::SortByCardTypeAsc : MeridModel::SortByCardTypeDesc;
        break;
    case ColDepartment:
        type = ascending ? MeridModel::SortByDepartmentAsc : MeridModel::SortByDepartmentDesc;
        break;
    default:
        // The header flipped its own indicator on the click: put ours back.
        UpdateSortIndicator();
        return;
    }
    m_iSortOrder = ascending ? Qt::AscendingOrder : Qt::DescendingOrder;
    m_iSortColumn = iCloumn;
    UpdateSortIndicator();
    if (!m_services.personStore)
        return;
    m_services.personStore->SetSortTypeByColumn(type);
    if (m_strSearchText.isEmpty()) {
        RefreshPersonList();
        return;
    }
    m_services.personStore->QueryPersonInfoFromDB(SearchCondition(m_strSearchText, false, false),
                                                  MeridModel::QueryPersonByIdNameCard, 0);
    OnPage(1);
    UpdateTotalPage();
    m_pUi->m_pPersonTablelist->SetCurPage(1);
}

void ACSUserManagerWidget::UpdateSortIndicator()
{
    if (!m_pTableView)
        return;
    QHeaderView* header = m_pTableView->header();
    if (m_iSortColumn <= 0) {
        header->setSortIndicatorShown(false);
        return;
    }
    header->setSortIndicatorShown(true);
    header->setSortIndicator(m_iSortColumn, static_cast<Qt::SortOrder>(m_iSortOrder));
}

void ACSUserManagerWidget::OnClickDepTreeItem(ulong uDepID)
{
    m_iSortColumn = ColPersonId;
    m_iSortOrder = Qt::AscendingOrder;
    UpdateSortIndicator();
    m_uCurDepID = uDepID;
    if (uDepID != 0) {
        RefreshPersonList();
        return;
    }
    if (m_services.personStore)
        m_services.personStore->clearPersonVector();
    RemoveAllRows();
    m_pUi->m_pPersonTablelist->SetTotalPage(0);
    m_pUi->m_pPersonTablelist->SetCurPage(1);
}

void ACSUserManagerWidget::OnRefreshPerson(QObject* pUserObject)
{
    if (pUserObject == this)
        return;
    m_pUi->m_pAcsDepTreeWidget->LoadDepartments(m_services.personStore, 0);
    m_uCurDepID = m_pUi->m_pAcsDepTreeWidget->GetSelectedDepID();
    RefreshPersonList();
}

void ACSUserManagerWidget::OnRefreshPersonByExceptionDown()
{
    m_pUi->m_pAcsDepTreeWidget->LoadDepartments(m_services.personStore, 0);
    RefreshPersonList();
    if (m_services.personStore)
        m_services.personStore->SendSignalRefreshPerson(this);
}
