/*
 * Fills the basic-information page from a person record, keeps the fields valid while the user
 * edits, and turns them back into a record for saving. InitPersonInfo has to run before
 * GetPersonInfo, because it sets the loaded record, the person code and the loaded ID that saving
 * compares with. A person code of 0 stands for a new person and selects defaults instead of stored
 * values. Text and date edits pass through slots that correct them, so code that fills fields
 * blocks signals where a half-filled page would cause a false reaction. The store may be null; its
 * checks are then skipped.
 */
#include "ACS/ACSUserManager/acsuserbasicinfowidget.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QToolTip>
#include <QTreeWidget>

#include "ACS/ACSAuthorityManager/acscomboboxtreectrl.h"
#include "ACS/ACSMainControl/acsphotofilename.h"
#include "ACS/ACSMainControl/acsservices.h"
#include "ACS/ACSUserManager/acstreewidget.h"
#include "ACS/ACSUserManager/acsuserbasicinfoform.h"
#include "ACS/ACSUserManager/departmenttreeitems.h"
#include "ACS/ACSUserManager/personfieldtext.h"
#include "ACS/ACSUserManager/popuptree.h"
#include "View/Common/vudevefunc.h"
#include "facetta/lxlineeditex.h"
#include "facetta/vocombobox.h"
#include "facetta/vopersonimage.h"
#include "facetta/vudevefun.h"
#include "lxgui/lxdatetimeedit.h"
#include "lxgui/lxlineedit.h"
#include "lxgui/lxmessagebox.h"
#include "meridmodel/acsuserdatamanager.h"
#include "orbsdk/iorbsdkentity.h"
#include "orbsdk/iorbsdkmodules.h"
#include "orbsdk/orbsdkdefine.h"

namespace {

constexpr int kBoxButton = 0x4000;
// Counted in bytes of the local 8-bit encoding, not in characters: where a Chinese character takes
// two bytes, 18 of them fill the field.
constexpr int kNameBytes = 36;
// FFFFFFFE in hexadecimal, so the decimal limit matches the value that OnEditChanged puts in place
// of FFFFFFFF. It also fits the 32-bit toUInt in GetPersonInfo.
constexpr quint64 kMaxNumber = 4294967294ULL;
constexpr int kMaxUseCount = 200;
constexpr int kDepartmentLevels = 5;
constexpr int kDepartmentTreeHeight = 300;

// The position in this table is the combo index, which GetPersonInfo stores as cardType and
// InitPersonInfo selects again. Reordering or inserting entries would change the meaning of stored
// types; Visitor Card, for example, is 2.
const char* const kCardTypeNames[] = {
    QT_TRANSLATE_NOOP("QObject", "Normal Card"),   QT_TRANSLATE_NOOP("QObject", "VIP Card"),
    QT_TRANSLATE_NOOP("QObject", "Visitor Card"),  QT_TRANSLATE_NOOP("QObject", "Patrol Card"),
    QT_TRANSLATE_NOOP("QObject", "Blacklist Card"), QT_TRANSLATE_NOOP("QObject", "Intimidate Card"),
};

// The page decides by the chosen item's text against its own translations of these three.
const char* const kNormalCard = QT_TRANSLATE_NOOP("ACSUserBasicInfoWidget", "Normal Card");
const char* const kVipCard = QT_TRANSLATE_NOOP("ACSUserBasicInfoWidget", "VIP Card");
const char* const kVisitorCard = QT_TRANSLATE_NOOP("ACSUserBasicInfoWidget", "Visitor Card");

QDateTime TodayStart()
{
    return QDateTime(QDate::currentDate(), QTime(0, 0, 0));
}

// addYears falls back to 28 February where the target year has no 29th: 29 February 2024 gives 28
// February 2034, 23:59:59.
QDateTime TenYearsOnEnd()
{
    return QDateTime(QDate::currentDate().addYears(10), QTime(23, 59, 59));
}

// The decimal rule of the ID and of decimal card numbers: leading zeros go, 0 empties the field and a
// value above the largest number (also one too long for 64 bits) becomes that number.
QString DecimalNumberText(const QString& text)
{
    // Parsing fails on overflow too: 21 nines do not fit into 64 bits but contain a nonzero digit,
    // so they become 4294967294. Of the values that parse, 007 gives 7 and 4294967295 gives
    // 4294967294.
    bool ok = false;
    quint64 value = text.toULongLong(&ok);
    if (!ok) {
        static const QRegularExpression nonZeroDigit(QStringLiteral("[1-9]"));
        value = text.contains(nonZeroDigit) ? kMaxNumber : 0;
    }
    if (value == 0)
        return QString();
    return QString::number(qMin(value, kMaxNumber));
}

} // namespace

ACSUserBasicInfoWidget::ACSUserBasicInfoWidget(const ACSServices& services, QWidget* parent)
    : QWidget(parent)
    , ui(new ACSUserBasicInfoForm)
    , m_store(services.personStore)
    , m_cardIssuer(services.cardIssuer)
    // --- controller readers ---
    , m_deviceManager(services.deviceManager)
    , m_treeExpand(services.treeExpand)
    , m_rightManager(services.rightManager)
{
    ui->SetupUi(this);
    m_controllerTree = new QTreeWidget(this);
    m_departmentTree = new ACSTreeWidget(this);

    connect(this, &ACSUserBasicInfoWidget::sgnclickEdit, this, &ACSUserBasicInfoWidget::OnClickEdit);
    connect(ui->EditPersonCardNO, &QLineEdit::textChanged, this, &ACSUserBasicInfoWidget::OnEditChanged);

    // Items are added and the first one chosen before the signal is connected, so
    // OnSelCardTypeCboItem does not run while the page is being built.
    for (const char* name : kCardTypeNames)
        ui->cboPersonCardType->addItem(QObject::tr(name));
    ui->cboPersonCardType->setCurrentIndex(0);
    connect(ui->cboPersonCardType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ACSUserBasicInfoWidget::OnSelCardTypeCboItem);
    m_departmentTree->hide();
    connect(ui->dateTimeStartTm, &QDateTimeEdit::dateTimeChanged, this, &ACSUserBasicInfoWidget::OnCalendarDateChanged);
    connect(ui->dateTimeEndTm, &QDateTimeEdit::dateTimeChanged, this, &ACSUserBasicInfoWidget::OnCalendarDateChanged);

    const QRegularExpression& digits = PersonFieldText::DigitsPattern();
    ui->EditPersonID->setValidator(new QRegularExpressionValidator(digits, ui->EditPersonID));
    // Replaces the form's limit of 9, since the largest number, 4294967294, has ten digits.
    ui->EditPersonID->setMaxLength(10);
    connect(ui->EditPersonID, &QLineEdit::textChanged, this, &ACSUserBasicInfoWidget::OnEditChanged);
    ui->EditPersonName->setValidator(new QRegularExpressionValidator(PersonFieldText::NamePattern(), ui->EditPersonName));
    connect(ui->EditPersonName, &QLineEdit::textChanged, this, &ACSUserBasicInfoWidget::OnEditChanged);
    SetCardNumberValidator();
    ui->EditPersonCardPwd->setValidator(new QRegularExpressionValidator(digits, ui->EditPersonCardPwd));
    // Here and for the open-door password the form's limit of 6 is raised to 8.
    ui->EditPersonCardPwd->setMaxLength(8);
    ui->EditOpenDoorPwd->setValidator(new QRegularExpressionValidator(digits, ui->EditOpenDoorPwd));
    ui->EditOpenDoorPwd->setMaxLength(8);
    ui->lineEditTime->setValidator(new QRegularExpressionValidator(digits, ui->lineEditTime));
    // Three digits still allow 999; GetPersonInfo applies kMaxUseCount when saving.
    ui->lineEditTime->setMaxLength(3);

    ui->SelectCardIDType->insertItem(0, tr("Readding Card"));
    ui->SelectCardIDType->insertItem(1, tr("Controller"));
    ui->SelectCardIDType->setEditable(true);

    SetUpPopupTree(m_controllerTree);
    m_controllerTree->setStyleSheet(
        QStringLiteral("color : white;background-color: rgb(58, 62, 67);border:1px solid #303439;"));

    ui->EditPersonCardNO->installEventFilter(this);

    ui->btnExtract->setToolTip(tr("Draw FaceData Infomation"));
    ui->cmbDeviceSelect->SetServices(services.deviceManager, services.treeExpand, services.rightManager);
    ui->cmbDeviceSelect->SetTreeType(1, 0);
    ui->cmbDeviceSelect->SetReadOnly(false);

    // The cast gives null if the module does not offer the query interface, so m_faceModule has to
    // be tested before use.
    if (services.sdkEntity)
        m_faceModule = dynamic_cast<OrbSdk::IORBSDKDataQuery*>(
            services.sdkEntity->GetModule(OrbSdk::ORBSDK_MODULE_DATAQUERY));
    ConnectPhotoSources(services);

    // --- card reading and face data ---
    connect(ui->SelectCardIDType, QOverload<int>::of(&QComboBox::activated), this,
            &ACSUserBasicInfoWidget::OnSelectReadCard);
    connect(m_controllerTree, &QTreeWidget::itemClicked, this, &ACSUserBasicInfoWidget::OnClickControllerTreeItem);
    connect(this, &ACSUserBasicInfoWidget::sgnCollerReadCardID, this, &ACSUserBasicInfoWidget::OnCollerReadCardID);
    connect(ui->btnExtract, &QPushButton::clicked, this, &ACSUserBasicInfoWidget::OnExtractFaceData);
    // Queued explicitly, so the slot runs from this page's event loop and not inside the call that
    // emits the signal.
    connect(this, &ACSUserBasicInfoWidget::SignalGetFaceDataFinish, this, &ACSUserBasicInfoWidget::OnGetFaceDataFinish,
            Qt::QueuedConnection);
    // Registered after the signals are connected, so a callback finds its receivers in place. The
    // destructor must unregister with the same function and pointer.
    if (m_faceModule)
        m_faceModule->RegisterCallback(&ACSUserBasicInfoWidget::OnSdkMessage, this);

    Facetta::VudeveFun::SetStyleSheetEx(this, QStringLiteral("ACSUserBasicInfoWidget.css"),
                                        QStringLiteral("theme1/ACS"));
}

ACSUserBasicInfoWidget::~ACSUserBasicInfoWidget()
{
    // --- controller readers ---
    UnregisterACSListener();
    // --- card reading and face data ---
    // Waits for a callback being delivered, so none reaches a page being destroyed.
    if (m_faceModule)
        m_faceModule->UnregisterCallback(&ACSUserBasicInfoWidget::OnSdkMessage, this);
    DestroyPhotoSources();
    // Frees just the struct of pointers. The widgets are children of the page, and QWidget's
    // destructor deletes them after this body.
    delete ui;
}

// Changes the ID but not the text in the department box. InitPersonInfo overwrites the ID for an
// existing person and leaves it for a new one, so for a new person this value is saved unless a
// department is clicked.
void ACSUserBasicInfoWidget::SetDepartmentID(unsigned long departmentId)
{
    m_departmentId = static_cast<qint64>(departmentId);
}

// Can be called again for another person: the face data and the new photo path are reset first,
// and the connections made here are unique. A nonzero person code shows the stored ID, validity
// and photo name; 0 proposes an ID and the default validity.
void ACSUserBasicInfoWidget::InitPersonInfo(const MeridModel::_PERSON& person)
{
    m_faceDataFetched = false;
    m_faceData.clear();
    // The whole record is kept because GetPersonInfo starts from it, so values that the page does
    // not show survive a save.
    m_loadedPerson = person;
    SetCardNumberValidator();
    ui->EditPersonName->setFocus();
    m_controllerTree->hide();

    ui->cboPersonDeps->setEditable(true);
    if (QLineEdit* edit = ui->cboPersonDeps->lineEdit())
        edit->setStyleSheet(QStringLiteral(
            "QLineEdit, QLineEdit:focus, QLineEdit:enabled {color: white; background: transparent; border: none;}"));

    m_departmentTree->setColumnCount(1);
    m_departmentTree->setHeaderHidden(true);
    m_departmentTree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_departmentTree->header()->setStretchLastSection(false);
    // A list, as a combo's own: the window order keeps it in front while it is open, and a pop-up that
    // comes meanwhile neither covers nor closes it. A press beside it closes it; one on the combo only closes.
    m_departmentTree->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    m_departmentTree->setAttribute(Qt::WA_NoMouseReplay);
    m_departmentTree->hide();
    // Connected here, as every filling does, but once: a page filled again must not react twice.
    connect(m_departmentTree, &QTreeWidget::itemClicked, this, &ACSUserBasicInfoWidget::OnClickDepartmentTreeItem,
            Qt::UniqueConnection);
    connect(m_departmentTree, &ACSTreeWidget::sgnClickNull, this, &ACSUserBasicInfoWidget::OnClickedNull,
            Qt::UniqueConnection);
    LoadDepartmentTree();
    connect(ui->cboPersonDeps, &Facetta::VoComboBox::SignalMousePress, this,
            &ACSUserBasicInfoWidget::OnSelectComboxDepartment, Qt::UniqueConnection);

    m_newPhotoPath = QString();
    const QDateTime earliest(QDate(1989, 1, 1), QTime(0, 0, 0));
    const QDateTime latest(QDate(2048, 12, 31), QTime(23, 59, 59));
    for (LXGUI::LXDateTimeEdit* edit : {ui->dateTimeStartTm, ui->dateTimeEndTm}) {
        // A new range can clamp the shown value and emit dateTimeChanged. Blocked, it cannot raise
        // the warning about begin and end while the page is half filled.
        const QSignalBlocker blocker(edit);
        edit->setDateTimeRange(earliest, latest);
    }
    ui->EditPersonCardNO->setMaxLength(100);

    m_personCode = person.personCode;
    m_loadedPersonId = person.personId;

    ProbeCardIssuer();
    connect(&m_readerStateTimer, &QTimer::timeout, this, &ACSUserBasicInfoWidget::OnUpdateCardReadding,
            Qt::UniqueConnection);
    m_readerStateTimer.start(1000);
    m_needProbeReader = true;

    ui->EditPersonID->clear();
    const qint64 proposedId = m_store ? m_store->GetMaxPersonIDFromDB() : 1;

    const MeridModel::_DepartmentnodeInfo department = [&] {
        MeridModel::_DepartmentnodeInfo found;
        if (m_store)
            m_store->GetDepartmentByDepID(person.departmentId, found);
        return found;
    }();
    if (m_personCode != 0) {
        {
            // Blocked so that OnEditChanged cannot rewrite a stored ID, for instance by dropping
            // leading zeros. GetPersonInfo compares this field with m_loadedPersonId to see
            // whether the ID was changed.
            const QSignalBlocker blocker(ui->EditPersonID);
            ui->EditPersonID->setText(person.personId);
        }
        SetValidity(person.validFrom, person.validTo);
        ui->cboPersonDeps->setEditText(GetDepartmentShowName(department));
        m_departmentId = person.departmentId;
        m_photoName = person.photoFile;
    } else {
        SetDefaultValidity(true, true);
        ui->cboPersonDeps->setEditText(GetDepartmentShowName(department));
        ui->EditPersonID->setText(QString::number(proposedId));
        m_photoName = QString();
    }

    // Without a card number the field is open for input, but disabled in controller mode. With
    // one, the field is locked and the choice of reading source is hidden.
    if (person.cardNo.isEmpty()) {
        m_cardEditable = true;
        ui->EditPersonCardNO->setReadOnly(false);
        ui->EditPersonCardNO->clear();
        ui->EditPersonCardNO->setEnabled(!m_controllerMode);
        ui->SelectCardIDType->show();
        ui->EditPersonCardNO->setPlaceholderText(m_readerOpened ? tr("It's successful to connect card readding.")
                                                                : tr("It's failure to connect card readding."));
    } else {
        m_cardEditable = false;
        ui->EditPersonCardNO->setReadOnly(true);
        ui->EditPersonCardNO->setEnabled(false);
        ui->SelectCardIDType->hide();
        const QString shown = m_store ? m_store->GetShowCardNumber(person.cardNo) : person.cardNo;
        ui->EditPersonCardNO->setText(shown.toUpper());
    }

    ui->EditPersonName->setText(person.name);
    ui->lineEditTime->setText(QString::number(person.useCount));
    // A changed index runs OnSelCardTypeCboItem. A type that has no item leaves the box with index
    // -1 and an empty text, which ends in the last branch below.
    ui->cboPersonCardType->setCurrentIndex(person.cardType);
    ui->lblPersonPicTip->setText(tr("Image size:0 ~ 120KB"));

    const QString photoPath = ACSPersonPicFolder() + person.photoFile;
    // The name is tested as well as the file, because an empty name would leave just the folder
    // path, and exists() is true for a folder.
    if (!person.photoFile.isEmpty() && QFileInfo::exists(photoPath))
        ShowPersonPicture(photoPath);
    else
        ShowPersonPicture(QStringLiteral("./Skin/theme1/ACS/photo_peopleset.png"));

    ui->EditPersonCardPwd->setText(person.cardPassword);
    // The box sends no signal if this person has the same type as the one before, so the fields
    // that depend on the type are set here in any case.
    const QString typeText = ui->cboPersonCardType->currentText();
    if (IsCardTypeText(typeText, kNormalCard) || IsCardTypeText(typeText, kVipCard)) {
        EnableUseCountGroup(false);
        ui->EditOpenDoorPwd->setText(person.openDoorPassword);
    } else if (IsCardTypeText(typeText, kVisitorCard)) {
        EnablePasswordGroup(false);
        ui->EditOpenDoorPwd->clear();
        EnableUseCountGroup(true);
        ui->lineEditTime->setText(QString::number(person.useCount));
    } else {
        EnablePasswordGroup(false);
        ui->EditOpenDoorPwd->clear();
        ui->lineEditTime->clear();
    }

    // The dates were set with signals blocked, so the day count must be refreshed by hand.
    ShowDayCount();

    // --- controller readers ---
    LoadControllerTree();

    SetHasFaceData(false);
    if (m_personCode != 0 && m_store) {
        const QString stored = m_store->GetFaceDataFromDB(m_personCode);
        if (!stored.isEmpty()) {
            // m_faceDataFetched stays false here, so stored data that is merely loaded is returned
            // by GetPersonInfo with faceDataChanged false.
            m_faceData = stored;
            SetHasFaceData(true);
        }
    }
}

// Works on a copy and writes to person only at the end, so a refused field leaves the caller's
// record as it was. The first failed check tells the user and returns false. The picture is saved
// after the last check, so a refused record does not save one.
bool ACSUserBasicInfoWidget::GetPersonInfo(MeridModel::_PERSON& person)
{
    MeridModel::_PERSON result = m_loadedPerson;

    const QString personId = ui->EditPersonID->text().trimmed();
    // toUInt also returns 0 for text that is no number or does not fit 32 bits, so 4294967296 is
    // refused just like 0.
    if (personId.isEmpty() || personId.toUInt() == 0) {
        ui->EditPersonID->clear();
        ShowPrompt(ui->EditPersonID, tr("Input ID"));
        return false;
    }
    result.personId = personId;
    // A new person gets a code from the store, but m_personCode stays 0, so the page goes on
    // treating the person as new.
    result.personCode = m_personCode != 0 ? m_personCode : (m_store ? m_store->GetTableAutoIncrementID(0) : 0);

    const QString name = ui->EditPersonName->text().trimmed();
    if (name.isEmpty()) {
        ShowPrompt(ui->EditPersonName, tr("Input name of person please."));
        return false;
    }
    result.name = name;

    // CheckPersonId is given nothing but the ID, so a person's own unchanged ID could be reported
    // as taken. With 12 loaded, 12 skips the check and 13 runs it.
    const bool checkId = m_personCode == 0 || personId != m_loadedPersonId;
    if (checkId && m_store
        && RefusedByCheck(m_store->CheckPersonId(personId), tr("The ID has existted."), tr("the person ID")))
        return false;
    result.departmentId = m_departmentId;

    const QString cardText = ui->EditPersonCardNO->text();
    // A person may have no card: an empty field gives an empty number, which is not checked. Upper
    // case is applied after the conversion, so the number that is checked is exactly the one
    // stored.
    const QString cardNo =
        cardText.isEmpty() ? QString() : (m_store ? m_store->GetActualCardNumber(cardText) : cardText).toUpper();
    if (!cardNo.isEmpty() && m_store
        && RefusedByCheck(m_store->CheckCard(m_personCode, cardNo), tr("The number of card has existted."),
                          tr("the card number")))
        return false;
    result.cardNo = cardNo;

    // A card type the box does not offer (a mother card) shows no item; saving keeps it instead of writing -1.
    if (ui->cboPersonCardType->currentIndex() >= 0)
        result.cardType = ui->cboPersonCardType->currentIndex();
    result.photoFile = m_photoName;
    result.validFrom = ui->dateTimeStartTm->dateTime();
    result.validTo = ui->dateTimeEndTm->dateTime();
    result.cardPassword = ui->EditPersonCardPwd->text();

    // Normal and VIP cards take the open-door password from the page and visitor cards the use
    // count; whatever is not taken keeps its value from the loaded record.
    const QString typeText = ui->cboPersonCardType->currentText();
    if (IsCardTypeText(typeText, kNormalCard) || IsCardTypeText(typeText, kVipCard)) {
        result.openDoorPassword = ui->EditOpenDoorPwd->text();
    } else if (IsCardTypeText(typeText, kVisitorCard)) {
        const int useCount = ui->lineEditTime->text().toInt();
        if (useCount > kMaxUseCount) {
            ShowBox(tr("The time is less than 200."));
            return false;
        }
        result.useCount = useCount;
    }

    if (!CheckOpenDoorPassword(result.openDoorPassword))
        return false;

    // The name is read again after saving because result took the earlier one. Clearing the path
    // keeps a second call from saving the same picture again.
    if (!m_newPhotoPath.isEmpty()) {
        SavePersonPicture();
        result.photoFile = m_photoName;
        m_newPhotoPath = QString();
    }

    result.faceData = m_faceData;
    result.faceDataChanged = m_faceDataFetched;
    person = result;
    return true;
}

// Returns true if the password may be stored. An unchanged password passes at once. A replacement
// is checked just for being taken, as it adds none to the count, while a person's first password
// must pass the count check too.
bool ACSUserBasicInfoWidget::CheckOpenDoorPassword(const QString& password)
{
    if (!m_store || password.isEmpty())
        return true;
    QString storedPassword;
    if (m_personCode != 0) {
        MeridModel::_PERSON stored;
        // If the record cannot be read, storedPassword stays empty and the password is handled as
        // a first one.
        if (m_store->GetPersonByID(m_personCode, stored))
            storedPassword = stored.openDoorPassword;
    }
    const QString checked = tr("the open-door password");
    if (!storedPassword.isEmpty())
        return password == storedPassword
               || !RefusedByCheck(m_store->CheckOpenDoorPassword(password), tr("The password is existted."), checked);
    // The operator stops at the first refusal, so the user sees one box at most.
    return !RefusedByCheck(m_store->CheckOpenDoorPasswordCount(), tr("The max count of openning door password is 500."),
                           checked)
           && !RefusedByCheck(m_store->CheckOpenDoorPassword(password), tr("The password is existted."), checked);
}

// True means that the value is refused and the user has already been told, so a caller just stops.
// The argument taken is a complete message, while checked is a phrase inserted into the sentence
// about a check that could not run.
bool ACSUserBasicInfoWidget::RefusedByCheck(MeridModel::PersonStoreCheck result, const QString& taken,
                                            const QString& checked)
{
    using Check = MeridModel::PersonStoreCheck;
    if (result == Check::Free)
        return false;
    // A check that could not run is no answer: the person is not stored on a value nobody could check.
    ShowBox(result == Check::Taken ? taken
                                   : tr("The person store cannot be read now (another program may be using it), so "
                                        "%1 could not be checked. Nothing was saved: try again in a moment.")
                                         .arg(checked));
    return true;
}

void ACSUserBasicInfoWidget::HideDepartmentTree()
{
    m_departmentTree->hide();
}

// Serves three fields and tells them apart by sender(), so it must be reached through their
// signals. Empty text is left alone, which lets the user clear a field and also ends the pass that
// follows when DecimalNumberText empties one.
void ACSUserBasicInfoWidget::OnEditChanged(const QString& text)
{
    auto* edit = qobject_cast<QLineEdit*>(sender());
    if (!edit || text.isEmpty())
        return;
    QString rewritten;
    if (edit == ui->EditPersonName) {
        rewritten = TruncateByLocal8BitBytes(text, kNameBytes);
    } else if (edit == ui->EditPersonID) {
        rewritten = DecimalNumberText(text);
    } else if (edit == ui->EditPersonCardNO) {
        // Show type 1 follows the decimal rule. Otherwise letters become upper case, and the two
        // extreme eight-digit values move by one: ffffffff becomes FFFFFFFE and 00000000 becomes
        // 00000001, while 0000 stays as typed.
        if (m_store && m_store->GetCardShowType() == 1) {
            rewritten = DecimalNumberText(text);
        } else if (text.compare(QLatin1String("FFFFFFFF"), Qt::CaseInsensitive) == 0) {
            rewritten = QStringLiteral("FFFFFFFE");
        } else if (text == QLatin1String("00000000")) {
            rewritten = QStringLiteral("00000001");
        } else {
            rewritten = text.toUpper();
        }
    } else {
        return;
    }
    // The setText below emits textChanged and enters this slot again. Rewritten text is already in
    // its final form, so that second pass ends here.
    if (rewritten == text)
        return;
    const int cursor = edit->cursorPosition();
    edit->setText(rewritten);
    // setText moves the cursor to the end, so it is put back for typing in the middle. The new
    // text may be shorter: position 3 in 007 becomes position 1 in 7.
    edit->setCursorPosition(qMin(cursor, rewritten.size()));
}

void ACSUserBasicInfoWidget::SetCardNumberValidator()
{
    // A maximum length of 16 selects the hexadecimal pattern. This is asked at each filling, so a
    // changed setting takes effect with the next person.
    const bool hexadecimal = m_store && m_store->GetCardShowMaxLenth() == 16;
    const QValidator* old = ui->EditPersonCardNO->validator();
    ui->EditPersonCardNO->setValidator(
        new QRegularExpressionValidator(PersonFieldText::CardNumberPattern(hexadecimal), ui->EditPersonCardNO));
    // setValidator does not delete the validator it replaces, so without this each filling would
    // leave one more behind. It is deleted after the new one is in place; a null pointer on a
    // first call does no harm.
    delete old;
}

// tr uses this class's context, while the items were translated in QObject's. Both must give the
// same text for a type to be recognised.
bool ACSUserBasicInfoWidget::IsCardTypeText(const QString& text, const char* typeName) const
{
    return text == tr(typeName);
}

void ACSUserBasicInfoWidget::EnablePasswordGroup(bool enabled)
{
    for (QWidget* widget : std::initializer_list<QWidget*>{ui->EditPersonCardPwd, ui->label_6, ui->EditOpenDoorPwd,
                                                           ui->label_7})
        widget->setEnabled(enabled);
}

void ACSUserBasicInfoWidget::EnableUseCountGroup(bool enabled)
{
    for (QWidget* widget : std::initializer_list<QWidget*>{ui->lineEditTime, ui->label_UsingTimePrompt, ui->label_8})
        widget->setEnabled(enabled);
}

// Normal and VIP cards get passwords but no use count, visitor cards a use count but no passwords,
// and other types neither. Just the enabled state changes; text already in the fields stays.
void ACSUserBasicInfoWidget::OnSelCardTypeCboItem(int index)
{
    EnablePasswordGroup(true);
    const QString typeText = ui->cboPersonCardType->itemText(index);
    if (IsCardTypeText(typeText, kNormalCard) || IsCardTypeText(typeText, kVipCard)) {
        EnableUseCountGroup(false);
    } else if (IsCardTypeText(typeText, kVisitorCard)) {
        EnablePasswordGroup(false);
        EnableUseCountGroup(true);
    } else {
        EnablePasswordGroup(false);
        EnableUseCountGroup(false);
    }
}

// Both edits are blocked because the pair can be out of order between the two calls: going from
// 2020-2021 to 2024-2025 passes through 2024-2021. The caller has to refresh the day count.
void ACSUserBasicInfoWidget::SetValidity(const QDateTime& start, const QDateTime& end)
{
    const QSignalBlocker startBlocker(ui->dateTimeStartTm);
    const QSignalBlocker endBlocker(ui->dateTimeEndTm);
    ui->dateTimeStartTm->setDateTime(start);
    ui->dateTimeEndTm->setDateTime(end);
}

// The two flags let one wrong date be undone without losing the other.
void ACSUserBasicInfoWidget::SetDefaultValidity(bool start, bool end)
{
    if (start) {
        const QSignalBlocker blocker(ui->dateTimeStartTm);
        ui->dateTimeStartTm->setDateTime(TodayStart());
    }
    if (end) {
        const QSignalBlocker blocker(ui->dateTimeEndTm);
        ui->dateTimeEndTm->setDateTime(TenYearsOnEnd());
    }
}

void ACSUserBasicInfoWidget::OnCalendarDateChanged(const QDateTime&)
{
    const QDateTime start = ui->dateTimeStartTm->dateTime();
    const QDateTime end = ui->dateTimeEndTm->dateTime();
    // Equal times are refused too. If the end is moved before the start, the end edit is the
    // sender, so resetStart is false and resetEnd is true: the end returns to the default for a
    // new person and to the stored value for an existing one.
    if (start.toMSecsSinceEpoch() >= end.toMSecsSinceEpoch()) {
        ShowBox(tr("Begin time can't exceed end time!"));
        // Only the edit that changed goes back; a call of no edit's puts both back.
        const QObject* changed = sender();
        const bool resetStart = changed != ui->dateTimeEndTm;
        const bool resetEnd = changed != ui->dateTimeStartTm;
        if (m_personCode == 0) {
            SetDefaultValidity(resetStart, resetEnd);
        } else {
            MeridModel::_PERSON stored;
            if (m_store)
                m_store->GetPersonByID(m_personCode, stored);
            if (resetStart) {
                // Blocked because the reset would otherwise enter this slot again from within
                // itself.
                const QSignalBlocker blocker(ui->dateTimeStartTm);
                ui->dateTimeStartTm->setDateTime(stored.validFrom);
            }
            if (resetEnd) {
                const QSignalBlocker blocker(ui->dateTimeEndTm);
                ui->dateTimeEndTm->setDateTime(stored.validTo);
            }
        }
    }
    ShowDayCount();
}

// Rounds the span up to whole days. From 1 March 12:00, 2 March 08:00 gives 1 and 2 March 14:00
// gives 1 + 1 = 2. A single day from 00:00:00 to 23:59:59 gives 0 + 1 = 1.
qint64 ACSUserBasicInfoWidget::ValidityDayCount(const QDateTime& start, const QDateTime& end)
{
    qint64 days = start.date().daysTo(end.date());
    if (end.time() > start.time())
        ++days;
    return days;
}

void ACSUserBasicInfoWidget::ShowDayCount()
{
    const qint64 days = ValidityDayCount(ui->dateTimeStartTm->dateTime(), ui->dateTimeEndTm->dateTime());
    ui->lblInterval->setText(QString::number(days));
    ui->label_13->setText(days > 1 ? tr("Days") : tr("Day"));
}

// Goes from the deepest level upwards and returns the first name found, so with names at levels 1
// and 2 the second is shown. value() gives an empty string for an entry that does not exist, so a
// shorter list works too.
QString ACSUserBasicInfoWidget::GetDepartmentShowName(const MeridModel::_DepartmentnodeInfo& department)
{
    for (int level = kDepartmentLevels; level >= 1; --level) {
        const QString name = department.levelNames.value(level - 1);
        if (!name.isEmpty())
            return name;
    }
    return QString();
}

void ACSUserBasicInfoWidget::LoadDepartmentTree()
{
    m_departmentTree->setFocusPolicy(Qt::NoFocus);
    DepartmentTreeItems::Fill(m_departmentTree, m_store);
}

void ACSUserBasicInfoWidget::OnSelectComboxDepartment()
{
    // The tree is a window of its own, so it is placed in global coordinates, directly below the
    // box and with the same width.
    const QPoint bottomLeft = ui->cboPersonDeps->mapToGlobal(QPoint(0, ui->cboPersonDeps->height()));
    m_departmentTree->setGeometry(bottomLeft.x(), bottomLeft.y(), ui->cboPersonDeps->width(), kDepartmentTreeHeight);
    m_departmentTree->show();
}

void ACSUserBasicInfoWidget::OnClickDepartmentTreeItem(QTreeWidgetItem* pCurrentItem, int)
{
    if (!pCurrentItem)
        return;
    // The ID is what gets saved; the text set next is for display. An item with no data under this
    // role gives 0.
    m_departmentId = static_cast<qint64>(pCurrentItem->data(0, DepartmentTreeItems::kRoleDepartment).toULongLong());
    ui->cboPersonDeps->setEditText(pCurrentItem->text(0));
    m_departmentTree->hide();
}

void ACSUserBasicInfoWidget::OnClickedNull()
{
    m_departmentTree->hide();
}

// The tree is hidden separately because, as a pop-up window, it is not part of the page's visible
// area. The page is only hidden and keeps its contents.
void ACSUserBasicInfoWidget::OnCloseBtmClicked()
{
    m_departmentTree->hide();
    hide();
}

// A press that no child widget handles arrives here and closes the open lists.
void ACSUserBasicInfoWidget::mousePressEvent(QMouseEvent* event)
{
    m_departmentTree->hide();
    m_controllerTree->hide();
    ui->cmbDeviceSelect->ShowTreePopup(false);
    QWidget::mousePressEvent(event);
}

void ACSUserBasicInfoWidget::SetHasFaceData(bool bHasData)
{
    ui->lblFaceDataCount->setText(bHasData ? QStringLiteral("1") : QStringLiteral("0"));
}

// A tooltip needs a field on the screen to point at, so a hidden page uses a message box instead.
void ACSUserBasicInfoWidget::ShowPrompt(QWidget* field, const QString& text)
{
    if (isVisible())
        QToolTip::showText(field->mapToGlobal(QPoint(0, 0)), text, field);
    else
        ShowBox(text);
}

void ACSUserBasicInfoWidget::ShowBox(const QString& text)
{
    LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), text, kBoxButton);
}
