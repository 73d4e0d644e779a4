/*
 * Keeps a row of page buttons in step with the number of pages, ten at most in view. UpdatePages
 * fixes the page count, LayoutButtons places the buttons from the first visible page and the bar's
 * width, and a click or SetCurrentPage changes the current page and emits sgnSliceCurrentWndPage.
 * The arrow slots move only the visible range and leave the current page alone.
 */
#include "RealPlayCtrl/qslicebar.h"

#include <algorithm>

#include <QPixmap>
#include <QResizeEvent>

#include "View/Common/pixmapbuttonex.h"

namespace {

constexpr int kBarHeight = 60;
constexpr int kButtonSize = 40;
constexpr int kButtonTop = 10;
constexpr int kVisibleButtons = 10;

} // namespace

QSliceBar::QSliceBar(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(Qt::FramelessWindowHint | Qt::Tool);
    setFixedHeight(kBarHeight);

    const QPixmap strip(QStringLiteral("./Skin/theme1/real/button.png"));
    QPixmap cells[4];
    for (int k = 0; k < 4; ++k)
        cells[k] = strip.copy(kButtonSize * k, 0, kButtonSize, kButtonSize);
    for (int i = 0; i < MaxPages; ++i) {
        auto* button = new PixmapButtonEx(this);
        button->SetPixmaps(cells[0], cells[1], cells[2], cells[3], cells[2]);
        const QString number = QStringLiteral("%1").arg(i + 1);
        button->setText(number);
        button->setToolTip(number);
        button->setGeometry(kButtonSize * i + 5, kButtonTop, kButtonSize, kButtonSize);
        button->SetNormalTextColor(Qt::white);
        button->SetActiveTextColor(Qt::white);
        button->hide();
        connect(button, &QPushButton::clicked, this, &QSliceBar::OnBtnClicked);
        m_pageBtns[i] = button;
    }
}

QSliceBar::~QSliceBar() = default;

void QSliceBar::SetButtonChecked(int page, bool checked)
{
    if (page >= 0 && page < MaxPages)
        m_pageBtns[page]->SetCheckedState(checked);
}

void QSliceBar::UpdatePages(int windowsPerPage, int windowsUsed)
{
    if (windowsPerPage <= 0 || windowsUsed <= 0) {
        for (PixmapButtonEx* button : m_pageBtns)
            button->hide();
        // The first visible page is not reset here: the next non-zero count differs from 0 and
        // resets it.
        m_pageCount = 0;
        SetButtonChecked(m_currentPage, false);
        m_currentPage = 0;
        emit sgnSliceCurrentWndPage(0);
        return;
    }
    // Rounds up: 10 windows at 4 to a page need 2 + 1 = 3 pages.
    const int count =
        std::min(windowsUsed / windowsPerPage + (windowsUsed % windowsPerPage != 0 ? 1 : 0), int(MaxPages));
    if (count != m_pageCount)
        m_firstVisiblePage = 0;
    m_pageCount = count;
    if (m_currentPage >= m_pageCount) {
        SetButtonChecked(m_currentPage, false);
        m_currentPage = m_pageCount - 1;
        emit sgnSliceCurrentWndPage(m_currentPage);
    }
    SetButtonChecked(m_currentPage, true);
    LayoutButtons();
}

void QSliceBar::LayoutButtons()
{
    const int width = this->width();
    // Integer halves truncate toward zero, so a short row stays centred on the bar.
    const int shift = std::max(m_firstVisiblePage - m_pageCount, -kVisibleButtons) / 2;
    for (int i = 0; i < MaxPages; ++i) {
        PixmapButtonEx* button = m_pageBtns[i];
        if (i >= m_firstVisiblePage && i < m_firstVisiblePage + kVisibleButtons && i < m_pageCount) {
            // With 3 pages and none scrolled away, shift is -3 / 2 = -1, so the buttons start at
            // width / 2 - 60, - 20 and + 20 and span 120 pixels about the middle.
            const int x = width / 2 + (i + shift - m_firstVisiblePage) * kButtonSize - kButtonSize / 2;
            button->setGeometry(x, kButtonTop, kButtonSize, kButtonSize);
            button->show();
        } else {
            button->hide();
        }
    }
}

void QSliceBar::SetCurrentPage(int page)
{
    // Beyond the 64 buttons there is no page to select.
    if (page < 0 || page >= MaxPages)
        return;
    SetButtonChecked(m_currentPage, false);
    SetButtonChecked(page, false);
    m_currentPage = page;
    emit sgnSliceCurrentWndPage(page);
    SetButtonChecked(page, true);
}

void QSliceBar::OnBtnClicked()
{
    const auto* sender = qobject_cast<PixmapButtonEx*>(this->sender());
    // A sender that is no page button, or no sender at all, ends up at MaxPages, since no entry of
    // the array is null.
    const int page = int(std::find(std::begin(m_pageBtns), std::end(m_pageBtns), sender) - std::begin(m_pageBtns));
    if (page >= MaxPages)
        return;
    // Emitted before m_currentPage changes, so a directly connected receiver still reads the old
    // page here, unlike in SetCurrentPage.
    emit sgnSliceCurrentWndPage(page);
    SetButtonChecked(m_currentPage, false);
    m_currentPage = page;
    for (int i = 0; i < MaxPages; ++i)
        SetButtonChecked(i, i == page);
}

void QSliceBar::OnBtnLeftClicked()
{
    m_firstVisiblePage -= kVisibleButtons;
    if (m_firstVisiblePage <= 0)
        m_firstVisiblePage = 0;
    LayoutButtons();
}

void QSliceBar::OnBtnRightClicked()
{
    // The last step is shortened to keep ten buttons in view: with 25 pages the range starts at 0,
    // 10, then 15.
    if (m_firstVisiblePage + 2 * kVisibleButtons < m_pageCount)
        m_firstVisiblePage += kVisibleButtons;
    else
        m_firstVisiblePage = std::max(m_pageCount - kVisibleButtons, 0);
    LayoutButtons();
}

void QSliceBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayoutButtons();
}
