#include "POS/qpossigndlg.h"

#include <QScrollArea>

#include "POS/singleticket.h"
#include "View/Common/pixmapbuttonex.h"

namespace {
const int kChannels = 36;
const int kTicketsPerChannel = 50;
const int kLeft = 5;
const int kTop = 10;
const int kButtonWidth = 315;
const int kButtonHeight = 30;
const int kTicketGap = 10;
const int kFoldedTicketHeight = 24;
const int kContentWidth = 335;
} // namespace

QPOSSignDlg::QPOSSignDlg(QWidget* parent) : LXGUI::LXDialog(parent, 1)
{
    SetTitle(tr("POS Sign"));
    resize(350, 750);
    InitUI();
    connect(this, &QPOSSignDlg::sgnAdjustPos, this, &QPOSSignDlg::OnAdjustPos);
}

void QPOSSignDlg::InitUI()
{
    m_content = new QWidget;
    for (int number = 1; number <= kChannels; ++number)
        AddChannelButton(number);

    m_scrollArea = new QScrollArea(this);
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scrollArea->setWidget(m_content);
    UpdateLayout();
}

void QPOSSignDlg::AddChannelButton(int number)
{
    auto* button = new PixmapButtonEx(tr("%1 Channel").arg(number), m_content);
    button->SetTextPosition(PixmapButtonEx::TextLeft, 0, 0);
    SetPosSignButtonPixmaps(button);
    button->show();
    connect(button, &QPushButton::clicked, this, &QPOSSignDlg::OnBtnChannelClicked);
    m_channelButtons.append(button);
}

void QPOSSignDlg::UpdateLayout()
{
    int y = (m_currentChannel + 1) * kButtonHeight + kTop;
    for (SingleTicket* ticket : m_tickets) {
        const int height =
            ticket->IsExpanded() ? 25 * ticket->ExchangeInfo().vecItems.size() + 165 : kFoldedTicketHeight;
        ticket->setGeometry(kLeft, y, kButtonWidth, height);
        ticket->show();
        y += height + kTicketGap;
    }
    for (int i = 0; i < m_channelButtons.size(); ++i) {
        PixmapButtonEx* button = m_channelButtons[i];
        if (i <= m_currentChannel) {
            button->setGeometry(kLeft, kTop + i * kButtonHeight, kButtonWidth, kButtonHeight);
        } else {
            button->setGeometry(kLeft, y, kButtonWidth, kButtonHeight);
            y += kButtonHeight;
        }
        button->show();
    }
    const int contentHeight = y < height() - 10 ? m_scrollArea->height() : y + 30;
    m_content->setMinimumSize(kContentWidth, contentHeight);
    m_content->setMaximumSize(kContentWidth, contentHeight);
    repaint();
    update();
}

void QPOSSignDlg::OnBtnChannelClicked()
{
    const int channel = m_channelButtons.indexOf(qobject_cast<PixmapButtonEx*>(sender()));
    if (channel < 0)
        return;
    m_currentChannel = channel;
    ToggleChannel(channel);
}

void QPOSSignDlg::ToggleChannel(int channel)
{
    PixmapButtonEx* button = m_channelButtons[channel];
    if (button->IsCheckedState()) {
        button->SetCheckedState(false);
        ClearTickets();
    } else {
        button->SetCheckedState(true);
        LoadTickets();
    }
}

void QPOSSignDlg::ClearTickets()
{
    for (SingleTicket* ticket : m_tickets)
        ticket->hide();
    m_tickets.clear();
    // The pressed row went with the list; a later record must not reach a row of the next list.
    m_selectedTicket = -1;
    UpdateLayout();
}

void QPOSSignDlg::LoadTickets()
{
    const QDateTime time(QDate(2015, 6, 29), QTime(14, 35, 13), Qt::LocalTime);
    for (int i = 0; i < kTicketsPerChannel; ++i) {
        auto* ticket = new SingleTicket(m_content);
        ticket->SetDateTime(time);
        m_tickets.append(ticket);
        connect(ticket, &SingleTicket::sgnExpendInfo, this, &QPOSSignDlg::OnBtnExchangeClicked);
    }
    UpdateLayout();
}

void QPOSSignDlg::OnBtnExchangeClicked(int nChannel, QDateTime& dateTime, bool bPlayBack)
{
    Q_UNUSED(nChannel);
    if (bPlayBack)
        emit sgnExchangeTimeClick(m_currentChannel, dateTime);
    else
        UpdateLayout();
    const int searched = qMin(kTicketsPerChannel, m_tickets.size());
    for (int i = 0; i < searched; ++i) {
        if (m_tickets[i] == sender()) {
            m_selectedTicket = i;
            break;
        }
    }
}

void QPOSSignDlg::ShowExchangeInfo(const Single_Ticket_Info& info)
{
    if (m_tickets.isEmpty() || m_selectedTicket < 0 || m_selectedTicket >= m_tickets.size())
        return;
    m_tickets[m_selectedTicket]->SetExchangeInfo(info);
    emit sgnAdjustPos();
}

void QPOSSignDlg::OnAdjustPos()
{
    UpdateLayout();
}

void QPOSSignDlg::resizeEvent(QResizeEvent* event)
{
    LXGUI::LXDialog::resizeEvent(event);
    // The scroll area takes its new size first: the content's height is measured against it.
    m_scrollArea->setGeometry(5, 40, width() - 10, height() - 50);
    UpdateLayout();
}

void QPOSSignDlg::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
}
