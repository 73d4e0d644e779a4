/*
 * Builds the search form and turns its controls into one checked condition. A click on Search or a
 * call of StartQuery ends in OnQuery, which lets CheckQueryCondition copy the controls into the
 * members and, if nothing was refused, emits them as one condition. The form has two independent
 * pairs of states: record or picture side, announced through SignalQueryType, and idle or
 * searching. It does not enter the searching state by itself, because the query may still be
 * refused after the signal.
 */
#include "PlayBackCtrl/Query/querycondition.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpressionValidator>
#include <QTime>
#include <QToolButton>
#include <QVBoxLayout>

#include "PlayBackCtrl/Query/qstreamcombobox.h"
#include "PlayBackCtrl/Query/searchingbutton.h"
#include "facetta/lximppushbutton.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxdatetimecalendar.h"
#include "lxgui/lxlineedit.h"
#include "lxgui/lxradiobutton.h"
#include "qtalclientapp.h"

namespace {
const int kCardNoMaxLength = 63;
// The path is relative, so it is resolved against the program's current folder.
const char* const kSearchingMovie = "./Skin/theme1/vudeve/load_smarll.gif";
} // namespace

QueryCondition::QueryCondition(QWidget* parent) : QWidget(parent)
{
    // SetupUi creates the widgets behind the member pointers, so it has to come before the lines
    // below that use them.
    SetupUi();

    // The item data, not the position or the translated text, becomes iStreamType:
    // CheckQueryCondition reads it back with currentData.
    m_cbxStreamType->addItem(QCoreApplication::translate("QObject", "Main Stream"), 1);
    m_cbxStreamType->addItem(QCoreApplication::translate("QObject", "Assist Stream"), 2);
    m_cbxStreamType->setCurrentIndex(0);

    // The validator lets in digits and the empty text. An empty number is accepted and later means
    // a search without a card number.
    m_cardID->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^[0-9]*$")), m_cardID));
    m_cardID->setMaxLength(kCardNoMaxLength);

    // With Search left visible, this is the idle state that OnCancleSearch restores later.
    m_btnCancleSearch->hide();
    m_btnSearching->hide();
    m_btnSearching->SetMovieFileName(QString::fromLatin1(kSearchingMovie));

    // The type list starts at all records, which include card records.
    OnEnableCardQuery(true);

    const QDate today = QDate::currentDate();
    // The preset span is 86,399 seconds, just inside the one-day limit of CheckQueryCondition, so
    // the untouched form passes the time checks.
    m_queryTime->SetSelDate(QDateTime(today, QTime(0, 0, 0)), QDateTime(today, QTime(23, 59, 59)));
    m_queryTime->SetRestrcitDateRange(3);

    connect(m_btnRecord, &QAbstractButton::clicked, this, &QueryCondition::OnShowRecordQueryCondition);
    connect(m_btnPicture, &QAbstractButton::clicked, this, &QueryCondition::OnShowPictureQueryCondition);
    connect(m_btnSearch, &QAbstractButton::clicked, this, &QueryCondition::OnQuery);
    connect(m_cbxRecordType, &QStreamComboBox::sgnCheckClicked, this, &QueryCondition::OnEnableCardQuery);
    // The owner connects to this same button once the form exists. Qt calls slots in the order of
    // connection, so the form is idle again before the owner cancels the query.
    connect(m_btnCancleSearch, &QAbstractButton::clicked, this, &QueryCondition::OnCancleSearch);
}

QueryCondition::~QueryCondition() = default;

void QueryCondition::SetupUi()
{
    setObjectName(QStringLiteral("QueryCondition"));
    setWindowTitle(QStringLiteral("QueryCondition"));
    resize(275, 245);

    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(6);
    verticalLayout->setContentsMargins(8, 10, 10, 10);

    auto* horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(6);
    m_btnRecord = new LXGUI::LXRadioButton(tr("Record"), this);
    m_btnRecord->setObjectName(QStringLiteral("btnRecord"));
    m_btnRecord->setFocusPolicy(Qt::NoFocus);
    m_btnRecord->setChecked(true);
    m_btnPicture = new LXGUI::LXRadioButton(tr("Picture"), this);
    m_btnPicture->setObjectName(QStringLiteral("btnPicture"));
    m_btnPicture->setFocusPolicy(Qt::NoFocus);
    horizontalLayout->addStretch();
    horizontalLayout->addWidget(m_btnRecord);
    horizontalLayout->addStretch();
    horizontalLayout->addWidget(m_btnPicture);
    horizontalLayout->addStretch();
    verticalLayout->addLayout(horizontalLayout);

    // Creates a caption, appends it to the column and returns it, so a call has to stand right
    // before the control it names.
    auto label = [this, verticalLayout](const QString& text, const char* name) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QLatin1String(name));
        verticalLayout->addWidget(l);
        return l;
    };
    m_lblRecordType = label(tr("Record Type:"), "lblRecordType");
    m_cbxRecordType = new QStreamComboBox(this);
    m_cbxRecordType->setObjectName(QStringLiteral("cbxRecordType"));
    m_cbxRecordType->setStyleSheet(QString());
    verticalLayout->addWidget(m_cbxRecordType);

    m_lblStreamType = label(tr("Stream Type:"), "lblStreamType");
    m_cbxStreamType = new LXGUI::LXComboBox(this);
    m_cbxStreamType->setObjectName(QStringLiteral("cbxStreamType"));
    verticalLayout->addWidget(m_cbxStreamType);

    m_lblQueryTime = label(tr("Time:"), "lblQueryTime");
    m_queryTime = new LXGUI::LXDateTimeCalendar(this);
    m_queryTime->setObjectName(QStringLiteral("queryTime"));
    verticalLayout->addWidget(m_queryTime);

    auto* cardRow = new QHBoxLayout();
    cardRow->setSpacing(6);
    m_cardToolButton = new QToolButton(this);
    m_cardToolButton->setObjectName(QStringLiteral("cardToolButton"));
    m_cardToolButton->setFixedSize(18, 18);
    m_cardID = new LXGUI::LXLineEdit(this);
    m_cardID->setObjectName(QStringLiteral("cardID"));
    cardRow->addWidget(m_cardToolButton);
    cardRow->addWidget(m_cardID);
    verticalLayout->addLayout(cardRow);

    // The three buttons share one row, so hiding and showing them swaps Search for the busy pair
    // in place.
    auto* horizontalLayout_2 = new QHBoxLayout();
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setSpacing(6);
    m_btnSearch = new Facetta::LXImpPushButton(tr("Search"), this);
    m_btnSearch->setObjectName(QStringLiteral("btnSearch"));
    m_btnSearching = new SearchingButton(this);
    m_btnSearching->setObjectName(QStringLiteral("btnSearching"));
    m_btnSearching->setText(tr("   Searching"));
    m_btnCancleSearch = new Facetta::LXImpPushButton(tr("Cancle Search"), this);
    m_btnCancleSearch->setObjectName(QStringLiteral("btnCancleSearch"));
    horizontalLayout_2->addWidget(m_btnSearch);
    horizontalLayout_2->addWidget(m_btnSearching);
    horizontalLayout_2->addWidget(m_btnCancleSearch);
    verticalLayout->addLayout(horizontalLayout_2);
}

// Goes through the same checks as a click, so a refusal ends in a notification without a signal,
// and the caller gets no result.
void QueryCondition::StartQuery()
{
    OnQuery();
}

int32_t QueryCondition::GetRecordType() const
{
    return m_cbxRecordType->GetRecordType();
}

void QueryCondition::SetPictureQueryDisabled(bool disabled)
{
    m_btnPicture->setEnabled(!disabled);
}

void QueryCondition::ShowSearchingState()
{
    // Types, stream, time and card number stay editable: the running query was started from a copy
    // of the condition, so a change counts for the next one.
    m_btnSearch->hide();
    m_btnSearching->show();
    m_btnCancleSearch->show();
    m_btnRecord->setEnabled(false);
    m_btnPicture->setEnabled(false);
}

bool QueryCondition::IsPictureQuery() const
{
    return m_btnPicture->isChecked();
}

QAbstractButton* QueryCondition::GetCancleSearchButton() const
{
    return m_btnCancleSearch;
}

// Changes the form alone; the component's query is the owner's business. ResetSearchState calls it
// too, when a query has ended without a click.
void QueryCondition::OnCancleSearch()
{
    m_btnSearch->show();
    m_btnSearching->hide();
    m_btnCancleSearch->hide();
    m_btnRecord->setEnabled(true);
    m_btnPicture->setEnabled(true);
}

void QueryCondition::OnShowRecordQueryCondition()
{
    // Set by hand because this slot is also called from code, where no click has moved the choice.
    // setChecked does not emit clicked, so the slot is not entered again.
    m_btnRecord->setChecked(true);
    m_btnPicture->setChecked(false);
    for (QWidget* w : {static_cast<QWidget*>(m_lblRecordType), static_cast<QWidget*>(m_cbxRecordType),
                       static_cast<QWidget*>(m_lblStreamType), static_cast<QWidget*>(m_cbxStreamType),
                       static_cast<QWidget*>(m_cardToolButton), static_cast<QWidget*>(m_cardID)})
        w->show();
    m_lblRecordType->setText(tr("Record Type:"));
    emit SignalQueryType(0);
}

void QueryCondition::OnShowPictureQueryCondition()
{
    // Hiding leaves the values in place: CheckQueryCondition still reads them for a picture
    // search, and they are unchanged when the record side returns.
    for (QWidget* w : {static_cast<QWidget*>(m_lblRecordType), static_cast<QWidget*>(m_cbxRecordType),
                       static_cast<QWidget*>(m_lblStreamType), static_cast<QWidget*>(m_cbxStreamType),
                       static_cast<QWidget*>(m_cardToolButton), static_cast<QWidget*>(m_cardID)})
        w->hide();
    emit SignalQueryType(1);
}

// Text typed before stays in the disabled field, so CheckQueryCondition decides by the type mask
// whether the number counts.
void QueryCondition::OnEnableCardQuery(bool bEnable)
{
    m_cardID->setEnabled(bEnable);
    m_cardToolButton->setEnabled(bEnable);
}

// The message arrives as source text marked with QT_TR_NOOP and is translated here, at the moment
// it is shown.
void QueryCondition::Refuse(const char* message)
{
    TalClientApp().AddNotification(QStringLiteral("Failed"), tr(message), 1);
}

// Stops at the first refusal. The members may then hold a mix of new and old values, so they may
// be used only after a true result, as OnQuery does.
bool QueryCondition::CheckQueryCondition()
{
    // The picture search is refused without a record type as well: the device query carries the types along.
    m_recordType = m_cbxRecordType->GetRecordType();
    if (m_recordType == 0) {
        Refuse(QT_TR_NOOP("Please check one record type at least!"));
        return false;
    }

    // This is equality, not a bit test: the mask 128 alone keeps the number, while 129 (Card with
    // General) clears it, along with any number left from an earlier query.
    if (m_recordType == QueryCondtion_t::Card)
        m_cardNo = m_cardID->text().toUtf8().toStdString();
    else
        m_cardNo.clear();

    QDateTime begin;
    QDateTime end;
    m_queryTime->DateTimeRange(begin, end);
    m_beginTime = static_cast<uint64_t>(begin.toMSecsSinceEpoch() / 1000);
    m_endTime = static_cast<uint64_t>(end.toMSecsSinceEpoch() / 1000);
    // Equal times are refused too. With the end known to be later, the unsigned subtraction
    // further down cannot wrap round.
    if (!(m_endTime > m_beginTime)) {
        Refuse(QT_TR_NOOP("Query End Time Must Lager Than Query begin time!"));
        return false;
    }

    // One calendar day from the begin: 86,400 seconds except across a daylight-saving change.
    const qint64 oneDay = begin.secsTo(begin.addDays(1));
    // Exactly one day passes. Midnight to 23:59:59 gives 86,399 against a limit of 86,400; on a
    // day shortened to 23 hours the same choice gives 82,799 against 82,800.
    if (m_endTime - m_beginTime > static_cast<uint64_t>(oneDay)) {
        Refuse(QT_TR_NOOP("The Max Query Length Can Not More Than One Day!"));
        return false;
    }

    m_streamType = m_cbxStreamType->currentData().toInt();
    return true;
}

void QueryCondition::OnQuery()
{
    if (!CheckQueryCondition())
        return;
    QueryCondtion_t condition;
    condition.iQueryType = m_btnRecord->isChecked() ? 0 : 1;
    condition.iRecordType = m_recordType;
    condition.iStreamType = m_streamType;
    condition.uBeginTime = m_beginTime;
    condition.uEndTime = m_endTime;
    condition.strCardNo = m_cardNo;
    // The slot in QueryDeviceRecord runs inside this emit, so the form may already be in its
    // searching state when OnQuery returns.
    emit SignalQueryRecord(condition);
}
