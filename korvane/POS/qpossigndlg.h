#pragma once

#include <QDateTime>
#include <QList>

#include "POS/singleticketinfo.h"
#include "lxgui/lxdialog.h"

class PixmapButtonEx;
class QScrollArea;
class SingleTicket;

// The "POS Sign" dialog: one button per channel; a channel button unfolds the POS receipt rows under it,
// and a row unfolds to its receipt when the matching transaction record is handed in.
class QPOSSignDlg : public LXGUI::LXDialog
{
    Q_OBJECT
public:
    explicit QPOSSignDlg(QWidget* parent = nullptr);

    // Hands the record to the row pressed last.
    void ShowExchangeInfo(const Single_Ticket_Info& info);

    int ChannelCount() const { return m_channelButtons.size(); }
    PixmapButtonEx* ChannelButton(int channel) const { return m_channelButtons.value(channel); }
    const QList<SingleTicket*>& Tickets() const { return m_tickets; }
    int CurrentChannel() const { return m_currentChannel; }
    int SelectedTicket() const { return m_selectedTicket; }
    QScrollArea* ScrollArea() const { return m_scrollArea; }
    QWidget* ContentWidget() const { return m_content; }

signals:
    void sgnExchangeTimeClick(int nChannel, QDateTime dateTime);
    void sgnAdjustPos();

protected slots:
    void OnBtnChannelClicked();
    void OnBtnExchangeClicked(int nChannel, QDateTime& dateTime, bool bPlayBack);
    void OnAdjustPos();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void InitUI();
    void AddChannelButton(int number);
    void UpdateLayout();
    void ToggleChannel(int channel);
    void ClearTickets();
    void LoadTickets();

    QScrollArea* m_scrollArea = nullptr;
    QWidget* m_content = nullptr;
    QList<SingleTicket*> m_tickets;
    QList<PixmapButtonEx*> m_channelButtons;
    int m_currentChannel = 0;
    int m_selectedTicket = -1;
};
