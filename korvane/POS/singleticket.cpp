#include "POS/singleticket.h"

#include <QLabel>

#include "View/Common/pixmapbuttonex.h"

namespace {
const char kDashes[] = "- - - - - - - - - - - - - - - - - - - - - - - - - -";
const int kRowWidth = 320;
const int kFoldedHeight = 24;
const int kItemLineHeight = 25;
const int kExpandedBaseHeight = 165;

QString HtmlColumn(const QStringList& cells)
{
    QString text;
    for (const QString& cell : cells)
        text += QStringLiteral("<p>") + cell + QStringLiteral("</p>");
    return QStringLiteral("<html><head/><body>") + text + QStringLiteral("</body></html>");
}
} // namespace

void SetPosSignButtonPixmaps(PixmapButtonEx* button)
{
    const QPixmap sprite(QStringLiteral("./Skin/theme1/vudeve/ptz.png"));
    QPixmap normal;
    QPixmap pressed;
    if (!sprite.isNull()) {
        normal = sprite.copy(0, 264, 180, 27);
        pressed = sprite.copy(0, 291, 180, 27);
    }
    button->SetPixmaps(normal, normal, pressed, QPixmap(), pressed);
}

SingleTicket::SingleTicket(QWidget* parent) : QWidget(parent)
{
    qRegisterMetaType<Single_Ticket_Info>("Single_Ticket_Info");
    SetupUi();
    connect(this, &SingleTicket::sgnShowExchangeInfo, this, &SingleTicket::OnShowExchangeInfo);
    Collapse();
}

void SingleTicket::SetupUi()
{
    setObjectName(QStringLiteral("SingleTicket"));
    setWindowTitle(QStringLiteral("SingleTicket"));
    resize(320, 190);
    auto label = [this](const char* name, const QRect& geometry, const QString& text) {
        auto* created = new QLabel(text, this);
        created->setObjectName(QLatin1String(name));
        created->setGeometry(geometry);
        return created;
    };
    labDate = label("labDate", QRect(0, 40, 41, 16), tr("Date："));
    labtime = label("labtime", QRect(170, 40, 31, 16), tr("Time:"));
    labTotal = label("labTotal", QRect(170, 170, 71, 20), tr("Total"));
    labTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    labTotalValue = label("labTotalValue", QRect(260, 170, 51, 20), QString());
    labtransaction = label("labtransaction", QRect(0, 80, 81, 16), tr("Transaction"));
    labDateValue = label("labDateValue", QRect(40, 40, 111, 16), QString());
    labItem = label("labItem", QRect(0, 110, 50, 16), tr("Item"));
    labUnitPrice = label("labUnitPrice", QRect(140, 110, 71, 16), tr("Unit Price"));
    labQty = label("labQty", QRect(220, 110, 41, 16), tr("Qty"));
    labAmount = label("labAmount", QRect(260, 110, 50, 16), tr("Amount"));
    labItemValue = label("labItemValue", QRect(0, 130, 141, 21),
                         QStringLiteral("<html><head/><body><p>7UP</p></body></html>"));
    labAmountValue = label("labAmountValue", QRect(269, 130, 41, 20), QString());
    labQtyValue = label("labQtyValue", QRect(220, 130, 41, 21), QString());
    labUnitPriceValue = label("labUnitPriceValue", QRect(150, 130, 51, 21), QString());
    labLine_1 = label("labLine_1", QRect(0, 60, 311, 16), QLatin1String(kDashes));
    labtimeValue = label("labtimeValue", QRect(210, 40, 91, 16), QString());

    m_ExchangeTimeBtn = new PixmapButtonEx(this);
    m_ExchangeTimeBtn->setObjectName(QStringLiteral("m_ExchangeTimeBtn"));
    m_ExchangeTimeBtn->setGeometry(0, 10, 320, 24);
    m_ExchangeTimeBtn->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_ExchangeTimeBtn->setMinimumSize(320, 24);
    m_ExchangeTimeBtn->setMaximumSize(320, 24);

    labLine_2 = label("labLine_2", QRect(0, 160, 311, 7), QLatin1String(kDashes));
}

QList<QLabel*> SingleTicket::DetailLabels() const
{
    return {labDate, labtime, labTotal, labTotalValue, labtransaction, labDateValue, labItem, labUnitPrice,
            labQty, labAmount, labItemValue, labAmountValue, labQtyValue, labUnitPriceValue, labLine_1,
            labtimeValue, labLine_2};
}

void SingleTicket::SetDateTime(const QDateTime& dateTime)
{
    m_dateTime = dateTime;
    const QDate date = dateTime.date();
    const QTime time = dateTime.time();
    m_ExchangeTimeBtn->setText(QStringLiteral("Date:%1/%2/%3 Time:%4:%5:%6")
                                   .arg(date.month())
                                   .arg(date.day())
                                   .arg(date.year())
                                   .arg(time.hour())
                                   .arg(time.minute())
                                   .arg(time.second()));
}

bool SingleTicket::IsExpanded() const
{
    return m_ExchangeTimeBtn->IsCheckedState();
}

void SingleTicket::SetExchangeInfo(const Single_Ticket_Info& info)
{
    emit sgnShowExchangeInfo(info);
}

void SingleTicket::Collapse()
{
    SetPosSignButtonPixmaps(m_ExchangeTimeBtn);
    // Folding runs again and again; the button must still report each click once.
    if (m_timeButtonConnection)
        disconnect(m_timeButtonConnection);
    m_timeButtonConnection =
        connect(m_ExchangeTimeBtn, &QPushButton::clicked, this, &SingleTicket::OnBtnExchangeTimeClicked);
    resize(kRowWidth, kFoldedHeight);
    m_ExchangeTimeBtn->setGeometry(0, 0, kRowWidth, kFoldedHeight);
    for (QLabel* detail : DetailLabels())
        detail->hide();
}

void SingleTicket::OnBtnExchangeTimeClicked()
{
    if (m_ExchangeTimeBtn->IsCheckedState()) {
        m_ExchangeTimeBtn->SetCheckedState(false);
        Collapse();
        emit sgnExpendInfo(0, m_dateTime, false);
    } else {
        m_ExchangeTimeBtn->SetCheckedState(true);
        emit sgnExpendInfo(0, m_dateTime, true);
    }
}

void SingleTicket::OnShowExchangeInfo(Single_Ticket_Info info)
{
    if (info.nTime != m_dateTime.toSecsSinceEpoch())
        return;
    for (QLabel* detail : DetailLabels())
        detail->show();
    m_info = info;
    const int lines = info.vecItems.size();

    const QDateTime when = QDateTime::fromSecsSinceEpoch(info.nTime, Qt::LocalTime);
    labDateValue->setText(
        QStringLiteral("%1/%2/%3").arg(when.date().month()).arg(when.date().day()).arg(when.date().year()));
    labtimeValue->setText(
        QStringLiteral("%1:%2:%3").arg(when.time().hour()).arg(when.time().minute()).arg(when.time().second()));
    labTotalValue->setText(info.strTotal);

    resize(kRowWidth, kItemLineHeight * lines + kExpandedBaseHeight);

    QStringList names;
    QStringList prices;
    QStringList quantities;
    QStringList amounts;
    for (const Single_Ticket_Item& item : info.vecItems) {
        names << item.strName;
        prices << item.strUnitPrice;
        quantities << item.strQty;
        amounts << item.strAmount;
    }
    labItemValue->setText(HtmlColumn(names));
    labUnitPriceValue->setText(HtmlColumn(prices));
    labQtyValue->setText(HtmlColumn(quantities));
    labAmountValue->setText(HtmlColumn(amounts));

    const int columnHeight = kItemLineHeight * lines;
    labItemValue->setGeometry(0, 130, 140, columnHeight);
    labUnitPriceValue->setGeometry(150, 130, 50, columnHeight);
    labQtyValue->setGeometry(210, 130, 50, columnHeight);
    labAmountValue->setGeometry(260, 130, 50, columnHeight);
    const int totalTop = labAmountValue->geometry().bottom() + 16;
    labTotal->setGeometry(170, totalTop, 70, 20);
    labTotalValue->setGeometry(260, totalTop, 70, 20);
    labLine_2->setGeometry(0, labAmountValue->geometry().top() - 8, 310, 7);
    update();
}

void SingleTicket::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
}
