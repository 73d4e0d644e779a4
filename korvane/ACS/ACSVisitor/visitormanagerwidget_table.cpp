// The visitor table: pages of the store's visitors, their row buttons, and the search.
#include "ACS/ACSVisitor/visitormanagerwidget.h"

#include <QPushButton>

#include "ACS/ACSVisitor/visitormanagerwidgetform.h"
#include "ACS/ACSVisitor/vistortablelistoperatebtn.h"
#include "View/Common/pixmapbuttonex.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxdatetimeedit.h"
#include "lxgui/lxlineedit.h"
#include "lxgui/lxmessagebox.h"
#include "meridcomponent/taltableview.h"
#include "meridmodel/acsuserdatamanager.h"
#include "meridmodel/usermodel.h"
#include "meridmodel/userproxymodel.h"

namespace {

constexpr MeridModel::QUERYPERSONDB_TYPE_e kVisitorQuery = MeridModel::QueryPersonByIdNameCardCertificate;
constexpr MeridModel::SORT_BY_COLUMN_e kVisitorSort = MeridModel::SortByVisitTimeDesc;

} // namespace

int VisitorManagerWidget::PageSize() const
{
    return m_pUi->m_pPersonTablelist->GetNumOfOnePage();
}

void VisitorManagerWidget::ReloadVisitors()
{
    if (!m_pUserModel)
        return;
    m_pUserModel->InitUser(m_uDepartment, 0);
    m_pUserModel->InitPersonData(PageSize(), 1, m_uDepartment);
    RebuildRowWidgets(0);
    UpdateTotalPage();
    m_pUi->m_pPersonTablelist->SetCurPage(m_pUserModel->rowCount() > 0 ? 1 : 0);
}

void VisitorManagerWidget::UpdateTotalPage()
{
    const int size = PageSize();
    if (!m_services.personStore || size <= 0)
        return;
    const int count = m_services.personStore->GetPersonCount();
    m_pUi->m_pPersonTablelist->SetTotalPage(count / size + (count % size != 0 ? 1 : 0));
}

void VisitorManagerWidget::DestroyRowWidgets()
{
    if (!m_pUserModel || !m_pTableView)
        return;
    for (int row = 0; row < m_pProxyModel->rowCount(); ++row) {
        const QModelIndex index = m_pProxyModel->index(row, kOperateColumn);
        if (auto* cell = qobject_cast<VistorTableListOperateBtn*>(m_pTableView->indexWidget(index))) {
            // The view deletes it later: one of its buttons may still be in its click, as a row action
            // waits for its download with events processed.
            cell->hide();
            m_pTableView->setIndexWidget(index, nullptr);
        }
    }
}

void VisitorManagerWidget::RebuildRowWidgets(unsigned long selectPersonCode)
{
    if (!m_pUserModel || !m_pTableView)
        return;
    DestroyRowWidgets();
    for (int row = 0; row < m_pUserModel->rowCount(); ++row) {
        const unsigned long code = RowPersonCode(row);
        if (code == 0)
            continue;
        auto* cell = new VistorTableListOperateBtn(this);
        connect(cell->m_pBtnListEdit, &QPushButton::clicked, this, &VisitorManagerWidget::OnBtnClickListEdit);
        connect(cell->m_pBtnListDelete, &QPushButton::clicked, this, &VisitorManagerWidget::OnBtnClickListDelete);
        m_pTableView->setIndexWidget(m_pProxyModel->index(row, kOperateColumn), cell);
        if (code == selectPersonCode)
            m_pTableView->setCurrentIndex(m_pProxyModel->index(row, kCheckColumn));
    }
}

unsigned long VisitorManagerWidget::RowPersonCode(int row) const
{
    if (!m_pUserModel || row < 0)
        return 0;
    return static_cast<unsigned long>(m_pUserModel->GetPersonID(row));
}

MeridModel::_PERSON VisitorManagerWidget::StoredPerson(unsigned long personCode) const
{
    MeridModel::_PERSON person;
    if (personCode != 0 && m_services.personStore)
        m_services.personStore->GetPersonByID(static_cast<qint64>(personCode), person);
    return person;
}

void VisitorManagerWidget::OnPerPage(int nCount)
{
    Q_UNUSED(nCount);   // the component holds the new page size itself
    if (!m_pUserModel)
        return;
    m_pUserModel->InitPersonData(PageSize(), 1, m_uDepartment);
    RebuildRowWidgets(0);
    UpdateTotalPage();
    m_pUi->m_pPersonTablelist->SetCurPage(1);
}

void VisitorManagerWidget::OnPage(int nPage)
{
    if (!m_pUserModel)
        return;
    m_pUserModel->InitPersonData(PageSize(), nPage, m_uDepartment);
    RebuildRowWidgets(0);
}

MeridModel::_PERSON VisitorManagerWidget::SearchFilter(const QString& text) const
{
    MeridModel::_PERSON filter;
    if (m_bHighSearchOpen) {
        filter.visitTime = m_pUi->visitStartDateTime->dateTime();
        filter.visitRangeEnd = m_pUi->visitEndDateTime->dateTime();
    }
    filter.departmentId = static_cast<qint64>(m_uDepartment);
    filter.cardNo.clear();
    filter.personId.clear();
    filter.name = text;
    filter.phone = text;
    filter.certificateNo = text;
    filter.searchFlag = true;
    return filter;
}

void VisitorManagerWidget::OnClickQueryBtn()
{
    const QString text = m_pUi->lineEditCardNo->text().trimmed();
    if (text.isEmpty() && !m_bHighSearchOpen) {
        ReloadVisitors();
        return;
    }
    const QDateTime begin = m_pUi->visitStartDateTime->dateTime();
    const QDateTime end = m_pUi->visitEndDateTime->dateTime();
    if (begin.toSecsSinceEpoch() >= end.toSecsSinceEpoch()) {
        Prompt(tr("Begin time can't exceed end time!"), LXGUI::LXMessageBox::Yes);
        return;
    }
    if (!m_services.personStore || !m_pUserModel)
        return;
    m_services.personStore->SetSortTypeByColumn(kVisitorSort);
    m_services.personStore->QueryPersonInfoFromDB(SearchFilter(text), kVisitorQuery, 0);
    OnPage(1);
    UpdateTotalPage();
    m_pUi->m_pPersonTablelist->SetCurPage(1);
}

void VisitorManagerWidget::RerunSearch()
{
    if (!m_services.personStore || !m_pUserModel)
        return;
    const QString text = m_pUi->lineEditCardNo->text().trimmed();
    if (text.isEmpty() && !m_bHighSearchOpen) {
        m_pUserModel->InitUser(m_uDepartment, 0);
        return;
    }
    m_services.personStore->SetSortTypeByColumn(kVisitorSort);
    m_services.personStore->QueryPersonInfoFromDB(SearchFilter(text), kVisitorQuery, 0);
}

void VisitorManagerWidget::OnClickHighSearchBtn()
{
    VisitorManagerWidgetForm& ui = *m_pUi;
    if (m_bHighSearchOpen) {
        ui.timelabel->hide();
        ui.visitStartDateTime->hide();
        ui.visitEndDateTime->hide();
        SetHighSearchImages(QStringLiteral("./Skin/theme1/ACS/PTZ-raise.png"));
        m_bHighSearchOpen = false;
        return;
    }
    ui.timelabel->show();
    ui.visitStartDateTime->show();
    ui.visitEndDateTime->show();
    SetHighSearchImages(QStringLiteral("./Skin/theme1/ACS/PTZ-pull.png"));
    m_bHighSearchOpen = true;
    OnClickRestoreBtn();
}

void VisitorManagerWidget::OnClickRestoreBtn()
{
    SetDefaultVisitRange();
    m_pUi->lineEditCardNo->clear();
    ReloadVisitors();
}

void VisitorManagerWidget::RefreshAfterDelete()
{
    if (!m_pUserModel)
        return;
    RerunSearch();
    MeridComponent::TalTableView* table = m_pUi->m_pPersonTablelist;
    int page = table->GetCurPage();
    if (m_pUserModel->rowCount() == 0)
        page = qMax(1, page - 1);
    m_pUserModel->InitPersonData(PageSize(), page, m_uDepartment);
    RebuildRowWidgets(0);
    UpdateTotalPage();
    table->SetCurPage(page);
}
