#pragma once

#include <functional>

namespace MeridComponent {
class TalTableView;
}

// Shows a report page's detail table a page at a time: which page, how many rows, and when to refill. The
// page keeps the rows-per-page choice and the count last applied; the pager works on them in place.
class ReportTablePager
{
public:
    // buckets: the current result's bucket count, -1 without a result. fill: writes one page (from 0) of
    // that many rows into the table's model.
    ReportTablePager(MeridComponent::TalTableView* view, int& perPage, int& appliedPerPage,
                     std::function<int()> buckets, std::function<void(int page, int rows)> fill);

    // A new result: its first page with the view's rows-per-page choice.
    void Refill();
    // The operator chose count rows per page; a count already applied refills nothing.
    void ChooseRowsPerPage(int count);
    // The operator moved to page (from 1).
    void ShowPage(int page);
    // current from 1.
    void SetTablePages(int current, int pages);

private:
    MeridComponent::TalTableView* m_view;
    int& m_perPage;
    int& m_appliedPerPage;
    std::function<int()> m_buckets;
    std::function<void(int, int)> m_fill;
};
