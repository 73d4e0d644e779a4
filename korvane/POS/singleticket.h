#pragma once

#include <QDateTime>
#include <QWidget>

#include "POS/singleticketinfo.h"

class PixmapButtonEx;
class QLabel;

// Gives a channel or receipt button of the POS sign dialog its looks: the two 180 x 27 pieces of the
// vudeve sprite, the first for normal and hover, the second for pressed and checked, none when disabled.
void SetPosSignButtonPixmaps(PixmapButtonEx* button);

// One receipt row of the POS sign dialog: a button with the transaction's date and time that unfolds the
// receipt (date, time, item table, total) once the matching transaction record has arrived.
class SingleTicket : public QWidget
{
    Q_OBJECT
public:
    explicit SingleTicket(QWidget* parent = nullptr);

    void SetDateTime(const QDateTime& dateTime);
    QDateTime GetDateTime() const { return m_dateTime; }
    bool IsExpanded() const;
    // Hands the record to the row; it is shown only when its time is the row's own.
    void SetExchangeInfo(const Single_Ticket_Info& info);
    const Single_Ticket_Info& ExchangeInfo() const { return m_info; }
    // Folds the row to its time button.
    void Collapse();
    PixmapButtonEx* TimeButton() const { return m_ExchangeTimeBtn; }

signals:
    // The channel (always 0: the row does not know it), the row's time and whether it is now expanded.
    void sgnExpendInfo(int nChannel, QDateTime& dateTime, bool bPlayBack);
    void sgnShowExchangeInfo(Single_Ticket_Info info);

protected slots:
    void OnBtnExchangeTimeClicked();
    void OnShowExchangeInfo(Single_Ticket_Info info);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void SetupUi();
    QList<QLabel*> DetailLabels() const;

    Single_Ticket_Info m_info;
    QDateTime m_dateTime;
    QMetaObject::Connection m_timeButtonConnection;

    QLabel* labDate = nullptr;
    QLabel* labtime = nullptr;
    QLabel* labTotal = nullptr;
    QLabel* labTotalValue = nullptr;
    QLabel* labtransaction = nullptr;
    QLabel* labDateValue = nullptr;
    QLabel* labItem = nullptr;
    QLabel* labUnitPrice = nullptr;
    QLabel* labQty = nullptr;
    QLabel* labAmount = nullptr;
    QLabel* labItemValue = nullptr;
    QLabel* labAmountValue = nullptr;
    QLabel* labQtyValue = nullptr;
    QLabel* labUnitPriceValue = nullptr;
    QLabel* labLine_1 = nullptr;
    QLabel* labtimeValue = nullptr;
    PixmapButtonEx* m_ExchangeTimeBtn = nullptr;
    QLabel* labLine_2 = nullptr;
};
