/*
 * Arranges one row widget per channel in a grid and copies link records between the caller's array
 * and those rows. SetChannelCount must come before ShowPtzLinks, because a record whose channel
 * has no row yet is skipped. LayoutRows runs after each change of the rows or of the view's size
 * and leaves the wanted height in m_viewHeight, which resizeEvent then enforces.
 */
#include "Dialogs/qptzlinkview.h"

#include <QResizeEvent>

#include <algorithm>

#include "Dialogs/qptzlinkwidget.h"

namespace {
// Rows beyond this many scroll.
constexpr int kVisibleRows = 3;
// Room kept for the vertical scroll bar.
constexpr int kScrollBarRoom = 20;
} // namespace

QPtzLinkView::QPtzLinkView(QWidget* parent) : QScrollArea(parent)
{
    m_widPtzLinkScene = new QWidget;
    m_widPtzLinkScene->setObjectName(QStringLiteral("m_widPtzLinkScene"));
    // The rows are placed by position, so the content keeps the size the layout gives it.
    setWidgetResizable(false);
    setWidget(m_widPtzLinkScene);
}

QPtzLinkView::~QPtzLinkView() = default;

void QPtzLinkView::SetChannelCount(int count)
{
    // The rows are children of the scene widget, and deleting a child also takes it out of its
    // parent, so no row is freed twice.
    qDeleteAll(m_rows);
    m_rows.clear();
    m_rowCount = std::max(count, 0);
    for (int i = 0; i < m_rowCount; ++i) {
        auto* row = new QPtzLinkWidget(m_widPtzLinkScene);
        row->SetNumber(i + 1);
        row->show();
        m_rows.append(row);
    }
    LayoutRows();
}

int QPtzLinkView::GetChannelCount() const
{
    return m_rowCount;
}

int QPtzLinkView::GetViewHeight() const
{
    return m_viewHeight;
}

void QPtzLinkView::SetPtzLinks(PtzLink* records, int count)
{
    m_links = records;
    // The alarm record's array holds kIvsMaxPtzLinks links, whatever count came with it.
    m_linkCount = std::clamp(count, 0, kIvsMaxPtzLinks);
}

void QPtzLinkView::ShowPtzLinks()
{
    if (!m_links)
        return;
    for (int k = 0; k < m_linkCount; ++k) {
        const int channel = m_links[k].nChannel;
        // The channel comes from the record and is used as an index, so it is checked first. If
        // two records name the same channel, the later one wins.
        if (channel < 0 || channel >= m_rows.size())
            continue;
        m_rows[channel]->SetPtzLink(&m_links[k]);
    }
}

void QPtzLinkView::GetPtzLinks(int* written)
{
    if (!m_links)
        return;
    // The number of rows decides how many records are written, not the count bound with them.
    const int count = std::min(int(m_rows.size()), kIvsMaxPtzLinks);
    for (int i = 0; i < count; ++i) {
        m_rows[i]->GetPtzLink(&m_links[i]);
        m_links[i].nChannel = i;
    }
    if (written)
        *written = count;
}

QPtzLinkWidget* QPtzLinkView::GetRow(int index) const
{
    return index >= 0 && index < m_rows.size() ? m_rows[index] : nullptr;
}

void QPtzLinkView::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    LayoutRows();
    // Fixing the height resizes the view again; the width, and so the layout, stay the same.
    if (height() != m_viewHeight)
        setFixedHeight(m_viewHeight);
}

void QPtzLinkView::LayoutRows()
{
    // Without this branch m_rows.first() below would be called on an empty list.
    if (m_rows.isEmpty()) {
        m_widPtzLinkScene->resize(width(), 0);
        m_viewHeight = 0;
        return;
    }
    const int available = width() - kScrollBarRoom;
    const QSize rowSize = m_rows.first()->size();
    // The added spacing allows for n columns having only n - 1 gaps, and the lower bound of 1
    // keeps a narrow view from dividing by zero below. With rows of 175 by 38 and a view 375 wide,
    // 355 is available, less 5 on the left gives 350, so 2 columns fit; 7 rows then take 4 lines,
    // the content is 152 high and the view 114.
    const int columns =
        std::max(1, (available - m_left - m_right + m_hSpacing) / (rowSize.width() + m_hSpacing));
    const int rows = (m_rows.size() + columns - 1) / columns;
    for (int i = 0; i < m_rows.size(); ++i)
        m_rows[i]->move((i % columns) * (rowSize.width() + m_hSpacing) + m_left,
                        (i / columns) * (rowSize.height() + m_vSpacing) + m_top);
    const int contentHeight = rows * (rowSize.height() + m_vSpacing) - m_vSpacing + m_top + m_bottom;
    m_widPtzLinkScene->resize(available, contentHeight);
    m_viewHeight = rows <= kVisibleRows
        ? contentHeight
        : kVisibleRows * rowSize.height() + (kVisibleRows - 1) * m_vSpacing + m_top + m_bottom;
}
