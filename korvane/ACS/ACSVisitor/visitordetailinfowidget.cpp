#include "ACS/ACSVisitor/visitordetailinfowidget.h"

#include <QEvent>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolTip>
#include <QTreeWidget>

#include "ACS/ACSAuthorityManager/userauthorityeditdoorgroupdlg.h"
#include "ACS/ACSMainControl/acsservices.h"
#include "ACS/ACSUserManager/acsuserbasicinfowidget.h"
#include "ACS/ACSUserManager/popuptree.h"
#include "ACS/ACSVisitor/usersingleselectdlg.h"
#include "ACS/ACSVisitor/visitordetailinfoform.h"
#include "facetta/lxlineeditex.h"
#include "facetta/vocombobox.h"
#include "facetta/vopersonimage.h"
#include "lxgui/lxdatecalendar.h"
#include "lxgui/lxdatetimeedit.h"
#include "lxgui/lxlineedit.h"
#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxradiobutton.h"
#include "lxgui/lxsingleton.h"
#include "meridmodel/acsuserdatamanager.h"
#include "misc/cardixchinaidcardix.h"

namespace {

constexpr int kNewVisitorUseCount = 200;

QDateTime TodayStart()
{
    return QDateTime(QDate::currentDate(), QTime(0, 0, 0));
}

QDateTime TodayEnd()
{
    return QDateTime(QDate::currentDate(), QTime(23, 59, 59));
}

} // namespace

VisitorDetailInfoWidget::VisitorDetailInfoWidget(const ACSServices& services, QWidget* parent)
    : QWidget(parent)
    , ui(new VisitorDetailInfoForm)
    , m_store(services.personStore)
    , m_cardIssuer(services.cardIssuer)
    , m_deviceManager(services.deviceManager)
    , m_treeExpand(services.treeExpand)
    , m_rights(services.rightManager)
{
    ui->SetupUi(this);
    m_pollTimer.setInterval(100);
    m_connectTimer.setInterval(1000);

    connect(ui->EditPersonCardNO, &QLineEdit::textChanged, this, &VisitorDetailInfoWidget::OnEditChanged);
    connect(ui->EditPersonName, &QLineEdit::textChanged, this, &VisitorDetailInfoWidget::OnEditChanged);
    connect(ui->dateTimeStartTm, &QDateTimeEdit::dateTimeChanged, this, &VisitorDetailInfoWidget::OnCalendarDateChanged);
    connect(ui->dateTimeEndTm, &QDateTimeEdit::dateTimeChanged, this, &VisitorDetailInfoWidget::OnCalendarDateChanged);
    connect(ui->lineEditTime, &QLineEdit::textChanged, this, &VisitorDetailInfoWidget::OnEditTimeChanged);
    connect(this, &VisitorDetailInfoWidget::SignalSetInterviewee, this, &VisitorDetailInfoWidget::OnSetInterviewee);

    ui->EditPersonName->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("^[^\\\\/:;*?\"<>|]*$")), ui->EditPersonName));
    ui->lineEditCetificateNO->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^[0-9a-zA-Z]*$")), ui->lineEditCetificateNO));
    ui->lineEditCetificateNO->setMaxLength(31);
    ui->lineEditPhone->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^[0-9\\-\\_\\+]*$")), ui->lineEditPhone));
    ui->lineEditPhone->setMaxLength(31);
    // A character a box does not take is refused where it is typed, and the operator is told why: a phone
    // number of "X123" must not quietly become "123".
    connect(ui->lineEditCetificateNO, &QLineEdit::inputRejected, this, [this]() {
        ShowTip(ui->lineEditCetificateNO, tr("A certificate number holds letters and digits only, at most 31."));
    });
    connect(ui->EditPersonName, &QLineEdit::inputRejected, this, [this]() {
        ShowTip(ui->EditPersonName, tr("A name holds none of \\ / : ; * ? \" < > |."));
    });
    connect(ui->lineEditPhone, &QLineEdit::inputRejected, this, [this]() {
        ShowTip(ui->lineEditPhone, tr("A phone number holds digits, \"-\", \"_\" and \"+\" only, at most 31."));
    });
    ui->lineEditTime->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^[0-9]*$")), ui->lineEditTime));
    ui->lineEditTime->setMaxLength(3);
    UpdateCardValidator();

    m_controllerTree = new QTreeWidget(this);
    m_controllerTree->setObjectName(QStringLiteral("treeController"));
    m_controllerTree->setGeometry(440, 330, 120, 91);
    SetUpPopupTree(m_controllerTree);
    m_controllerTree->setStyleSheet(
        QStringLiteral("color : white;background-color: rgb(58, 62, 67);border:1px solid #A9ACBA;"));
    connect(m_controllerTree, &QTreeWidget::itemClicked, this, &VisitorDetailInfoWidget::OnClickControllerTreeItem);
    connect(this, &VisitorDetailInfoWidget::sgnCollerReadCardID, this, &VisitorDetailInfoWidget::OnCollerReadCardID);
    ui->SelectCardIDType->insertItem(0, tr("Readding Card"));
    ui->SelectCardIDType->insertItem(1, tr("Controller"));
    connect(ui->SelectCardIDType, QOverload<int>::of(&QComboBox::activated), this,
            &VisitorDetailInfoWidget::OnSelectReadCard);
    ConnectPhotoWidgets();

    for (QObject* watched : std::initializer_list<QObject*>{ui->EditPersonCardNO, ui->lineEditDoorGroup,
                                                            ui->EditInterviewee, ui->lblPersonIDPic,
                                                            ui->lblPersonCapturePic})
        watched->installEventFilter(this);

    SetPersonInfo(MeridModel::_PERSON(), false, false);
    ui->EditInterviewee->setPlaceholderText(tr("Click to Enable"));
    ui->lineEditDoorGroup->setPlaceholderText(tr("Click to Enable"));
    ui->lineEditTime->hide();
    ui->label_8->hide();
    for (Facetta::VoPersonImage* photo : {ui->lblPersonIDPic, ui->lblPersonCapturePic}) {
        photo->SetShowUpLoadButton(false);
        photo->SetShowCaptureButton(false);
        photo->SetShowVistorCaptureButton(false);
    }
    m_identityReader = new Cardix::ChinaIDCardix(this);
}

VisitorDetailInfoWidget::~VisitorDetailInfoWidget()
{
    UnregisterCardEventListener();
    delete m_identityReader;
    delete m_doorGroupDlg;
    delete m_intervieweePicker;
    delete ui;
}

void VisitorDetailInfoWidget::SetPersonInfo(const MeridModel::_PERSON& record, bool editable, bool showCard)
{
    m_showCard = showCard;
    m_idPhotoSource.clear();
    m_capturePhotoSource.clear();
    m_loadedRecord = record;

    UpdateCardValidator();
    m_controllerTree->hide();
    InitDateRanges();

    m_editedCode = uint32_t(record.personCode);
    m_loadedId = record.personId;
    ui->EditInterviewee->clear();

    {
        const QSignalBlocker blockStart(ui->dateTimeStartTm);
        const QSignalBlocker blockEnd(ui->dateTimeEndTm);
        if (m_editedCode != 0) {
            ui->dateTimeStartTm->setDateTime(record.validFrom);
            ui->dateTimeEndTm->setDateTime(record.validTo);
            ui->dateTimeVisitor->setDateTime(record.visitTime);
            QString name;
            QString second;
            if (m_store && !record.interviewee.isEmpty())
                m_store->GetIntervieweeInfo(record.interviewee, name, second);
            ui->EditInterviewee->setText(name);
        } else {
            ui->dateTimeStartTm->setDateTime(TodayStart());
            ui->dateTimeEndTm->setDateTime(TodayEnd());
            ui->dateTimeVisitor->setDateTime(QDateTime::currentDateTime());
            m_loadedRecord.useCount = kNewVisitorUseCount;
        }
    }

    if (record.cardNo.isEmpty()) {
        ui->EditPersonCardNO->setReadOnly(false);
        ui->EditPersonCardNO->clear();
        ui->EditPersonCardNO->setEnabled(!m_controllerMode);
        ui->SelectCardIDType->show();
        ui->EditPersonCardNO->setPlaceholderText(tr("It's failure to connect card readding."));
    } else {
        ui->EditPersonCardNO->setReadOnly(true);
        ui->EditPersonCardNO->setEnabled(false);
        const QString card = record.cardNo.toUpper();
        ui->EditPersonCardNO->setText(m_store ? m_store->GetShowCardNumber(card) : card);
        ui->SelectCardIDType->hide();
    }

    ui->EditPersonName->setText(record.name);
    ui->lineEditCetificateNO->setText(record.certificateNo);
    ui->lineEditPhone->setText(record.phone);
    ui->lineEditTime->setText(QString::number(m_loadedRecord.useCount));

    ShowRecordPhotos(record.photoFile);
    ShowDayCount();
    if (record.sex != 0)
        ui->radioBtnFemale->setChecked(true);
    else
        ui->radioBtnRale->setChecked(true);
    ui->dateEditBirthday->InitDate(QDateTime(record.birthday, QTime(0, 0, 0)));

    LoadDoorGroups();
    LoadControllerTree();
    SetEditable(editable);

    delete m_doorGroupDlg;
    m_doorGroupDlg = nullptr;
    ui->EditPersonName->setFocus();
}

void VisitorDetailInfoWidget::SetEditable(bool editable)
{
    ui->lineEditDoorGroup->setReadOnly(true);
    ui->EditInterviewee->setReadOnly(true);
    for (QLineEdit* edit : std::initializer_list<QLineEdit*>{ui->EditPersonName, ui->lineEditCetificateNO,
                                                            ui->EditPersonCardNO, ui->lineEditTime,
                                                            ui->lineEditPhone})
        edit->setReadOnly(!editable);
    ui->dateEditBirthday->setEnabled(editable);
    for (LXGUI::LXDateTimeEdit* edit : {ui->dateTimeStartTm, ui->dateTimeEndTm}) {
        edit->setReadOnly(!editable);
        edit->setCalendarPopup(editable);
        edit->style()->unpolish(edit);
        edit->style()->polish(edit);
    }
    ui->dateTimeVisitor->setReadOnly(true);
    ui->dateTimeVisitor->setCalendarPopup(false);

    ui->radioBtnRale->setVisible(editable || ui->radioBtnRale->isChecked());
    ui->radioBtnFemale->setVisible(editable || ui->radioBtnFemale->isChecked());

    ui->lblCardNo->setVisible(m_showCard);
    ui->EditPersonCardNO->setVisible(m_showCard);

    const bool hasCard = !m_loadedRecord.cardNo.isEmpty();
    if (hasCard) {
        // A stored card is never typed over, whichever the mode.
        ui->EditPersonCardNO->setReadOnly(true);
        ui->EditPersonCardNO->setEnabled(false);
    }
    if (!editable || hasCard) {
        ui->SelectCardIDType->hide();
        StopCardReading();
    } else {
        ui->SelectCardIDType->setVisible(m_showCard);
        StartCardRoute();
    }

    m_editable = editable;
    ShowButtonsOfPhotos(editable);
}

void VisitorDetailInfoWidget::OnCloseBtmClicked()
{
    hide();
}

void VisitorDetailInfoWidget::UpdateCardValidator()
{
    // The store shows cards in hexadecimal unless it is set to decimal (type 1).
    const bool hexadecimal = !m_store || m_store->GetCardShowType() != 1;
    const QRegularExpression pattern(hexadecimal ? QStringLiteral("^[0-9a-fA-F]*$") : QStringLiteral("^[0-9]*$"));
    const QValidator* old = ui->EditPersonCardNO->validator();
    ui->EditPersonCardNO->setValidator(new QRegularExpressionValidator(pattern, ui->EditPersonCardNO));
    delete old;
    if (m_store)
        ui->EditPersonCardNO->setMaxLength(m_store->GetCardShowMaxLenth());
}

void VisitorDetailInfoWidget::InitDateRanges()
{
    const QDateTime earliest(QDate(1989, 1, 1), QTime(0, 0, 0));
    const QDateTime latest(QDate(2048, 12, 31), QTime(23, 59, 59));
    for (LXGUI::LXDateTimeEdit* edit : {ui->dateTimeStartTm, ui->dateTimeEndTm}) {
        const QSignalBlocker blocker(edit);
        edit->setDateTimeRange(earliest, latest);
    }
    ui->dateEditBirthday->InitDate(earliest);
    ui->dateEditBirthday->setDateTimeRange(QDateTime(QDate(1800, 1, 1), QTime(0, 0, 0)),
                                           QDateTime(QDate(2037, 12, 31), QTime(23, 59, 59)));
    ui->dateEditBirthday->ChangeDisplayType(LXGUI::LXDateCalendar::DisplayDate);
}

void VisitorDetailInfoWidget::ShowDayCount()
{
    const qint64 days =
        ACSUserBasicInfoWidget::ValidityDayCount(ui->dateTimeStartTm->dateTime(), ui->dateTimeEndTm->dateTime());
    ui->lblInterval->setText(QString::number(days));
    ui->label_13->setText(days > 1 ? tr("Days") : tr("Day"));
}

void VisitorDetailInfoWidget::Notify(const QString& text)
{
    LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->AddTextNotification(text);
}

void VisitorDetailInfoWidget::ShowTip(QWidget* field, const QString& text)
{
    QToolTip::showText(field->mapToGlobal(QPoint(0, 0)), text, field);
}

bool VisitorDetailInfoWidget::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonPress) {
        if (watched == ui->EditPersonCardNO)
            emit sgnclickEdit(ui->EditPersonCardNO->text());
        else if (watched == ui->lineEditDoorGroup && m_editable)
            OnSetDoorGroup();
        else if (watched == ui->EditInterviewee && m_editable)
            emit SignalSetInterviewee();
    } else if (type == QEvent::MouseButtonDblClick && m_editable) {
        if (watched == ui->lblPersonIDPic)
            OnClickIDUploadPicBtn();
        else if (watched == ui->lblPersonCapturePic)
            OnClickCaptureUploadPicBtn();
    }
    return QWidget::eventFilter(watched, event);
}

void VisitorDetailInfoWidget::mousePressEvent(QMouseEvent* event)
{
    m_controllerTree->hide();
    if (m_intervieweePicker)
        m_intervieweePicker->hide();
    QWidget::mousePressEvent(event);
}

void VisitorDetailInfoWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_intervieweePicker) {
        m_intervieweePicker->hide();
        m_intervieweePicker->Reset();
    }
}

void VisitorDetailInfoWidget::hideEvent(QHideEvent* event)
{
    if (m_intervieweePicker)
        m_intervieweePicker->hide();
    QWidget::hideEvent(event);
}
