/*
 * Turns page moves and rows-per-page choices into calls of the fill function and updates of the
 * view's page numbers. Pages count from 1 at the view and from 0 at the fill function. The two
 * counts are references, so their owner must outlive the pager.
 */
#include "FormView/FlowStatistics/reporttablepager.h"

#include <utility>

#include "FormView/FlowStatistics/reporttable.h"
#include "meridcomponent/taltableview.h"

ReportTablePager::ReportTablePager(MeridComponent::TalTableView* view, int& perPage, int& appliedPerPage,
                                   std::function<int()> buckets, std::function<void(int, int)> fill)
    : m_view(view)
    , m_perPage(perPage)
    , m_appliedPerPage(appliedPerPage)
    , m_buckets(std::move(buckets))
    , m_fill(std::move(fill))
{
}

void ReportTablePager::Refill()
{
    const int rows = m_view->GetNumOfOnePage();
    m_fill(0, rows);
    const int buckets = m_buckets();
    if (buckets >= 0)
        SetTablePages(1, TablePageCount(buckets, rows));
    // Stores the count that ShowPage will use for later pages.
    ChooseRowsPerPage(rows);
}

void ReportTablePager::ChooseRowsPerPage(int count)
{
    m_perPage = count;
    if (m_appliedPerPage == count)
        return;
    // Recorded even without a result; the next Refill reads the view's choice itself.
    m_appliedPerPage = count;
    const int buckets = m_buckets();
    if (buckets < 0)
        return;
    m_fill(0, count);
    SetTablePages(1, TablePageCount(buckets, count));
}

void ReportTablePager::ShowPage(int page)
{
    // Page 3 at 10 rows asks for page index 2, the buckets from index 20.
    m_fill(page - 1, m_perPage);
}

void ReportTablePager::SetTablePages(int current, int pages)
{
    m_view->SetTotalPage(pages);
    m_view->SetCurPage(current);
}
