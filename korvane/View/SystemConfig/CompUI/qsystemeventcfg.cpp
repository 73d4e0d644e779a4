#include "View/SystemConfig/CompUI/qsystemeventcfg.h"

#include <climits>
#include <cstring>
#include <iterator>

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QMutex>
#include <QMutexLocker>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSound>

#include "System/qsystem.h"
#include "View/SystemConfig/CompUI/qsystemeventcfgform.h"
#include "View/SystemConfig/CompUI/qsystemfileeditor.h"
#include "lxgui/lxcheckbox.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxlineedit.h"
#include "lxgui/lxpushbutton.h"
#include "misc/netora.h"
#include "qtalclientapp.h"

QList<QSystemEventCfg*> QSystemEventCfg::s_livePages;
QMutex QSystemEventCfg::s_livePagesMutex;

namespace {

constexpr int kGlobalEditor = -1;
constexpr int kMinInterval = 10;
constexpr int kMaxInterval = 3600;
constexpr int kMinPort = 1;
constexpr int kMaxPort = 65535;
constexpr int kReceiverRows = 5;

struct EventKind
{
    const char* text;
    int code;
    bool zhCnOnly;
};

// The kinds of each event group in list order; the code indexes the settings store's sound paths.
const EventKind kChannelKinds[] = {
    {QT_TRANSLATE_NOOP("QSystemEventCfg", "Video Lost"), 0, false},
    {QT_TRANSLATE_NOOP("QSystemEventCfg", "Video Shelter"), 1, false},
    {QT_TRANSLATE_NOOP("QSystemEventCfg", "Motion Detection"), 2, false},
    {QT_TRANSLATE_NOOP("QSystemEventCfg", "Audio Detection"), 3, false},
    {QT_TRANSLATE_NOOP("QSystemEventCfg", "Mutation Detection"), 4, false},
    {QT_TRANSLATE_NOOP("QSystemEventCfg", "Bad Focus Detection"), 5, false},
    {QT_TRANSLATE_NOOP("QSystemEventCfg", "Cross Line"), 14, false},
    {QT_TRANSLATE_NOOP("QSystemEventCfg", "Cross Region"), 15, false},
    {QT_TRANSLATE_NOOP("QSystemEventCfg", "Scene Switch"), 16, false},
    {QT_TRANSLATE_NOOP("QSystemEventCfg", "Left Detection"), 17, false},
    {QT_TRANSLATE_NOOP("QSystemEventCfg", "Take Away"), 18, false},
    {QT_TRANSLATE_NOOP("QSystemEventCfg", "Face Detect"), 19, false},
    {QT_TRANSLATE_NOOP("QSystemEventCfg", "IPC Offline"), 9, false},
    {QT_TRANSLATE_NOOP("QSystemEventCfg", "IPC OutAlarm"), 10, false},
    {QT_TRANSLATE_NOOP("QSystemEventCfg", "Alarm Box"), 11, false},
    {QT_TRANSLATE_NOOP("QSystemEventCfg", "Coaxial Alarm"), 12, false},
    {QT_TRANSLATE_NOOP("QSystemEventCfg", "Face Recognition"), 20, false},
    {QT_TRANSLATE_NOOP("QSystemEventCfg", "Blacklist"), 21, false},
    {QT_TRANSLATE_NOOP("QSystemEventCfg", "Stranger"), 22, false},
    {QT_TRANSLATE_NOOP("QSystemEventCfg", "Fight"), 24, false},
    {QT_TRANSLATE_NOOP("QSystemEventCfg", "Stay"), 23, false},
    {QT_TRANSLATE_NOOP("QSystemEventCfg", "Tumble"), 25, false},
    {QT_TRANSLATE_NOOP("QSystemEventCfg", "ManNum"), 26, false},
    {QT_TRANSLATE_NOOP("QSystemEventCfg", "Distance"), 27, false},
    {QT_TRANSLATE_NOOP("QSystemEventCfg", "Crowd"), 28, false},
    {QT_TRANSLATE_NOOP("QSystemEventCfg", "NumberState"), 29, false},
    {QT_TRANSLATE_NOOP("QSystemEventCfg", "Tail Detection"), 34, false},
    {QT_TRANSLATE_NOOP("QSystemEventCfg", "Paste Detection"), 35, false},
    {QT_TRANSLATE_NOOP("QSystemEventCfg", "Abnormal Face"), 36, false},
    {QT_TRANSLATE_NOOP("QSystemEventCfg", "Normal Face"), 37, false},
    {QT_TRANSLATE_NOOP("QSystemEventCfg", "Adjacent Face"), 38, false},
    {QT_TRANSLATE_NOOP("QSystemEventCfg", "Human Trait"), 39, false},
    {QT_TRANSLATE_NOOP("QSystemEventCfg", "Vehicle Trait"), 40, false},
    {QT_TRANSLATE_NOOP("QSystemEventCfg", "NonMotor Trait"), 41, false},
    {QT_TRANSLATE_NOOP("QSystemEventCfg", "Wander Detection"), 30, true},
    {QT_TRANSLATE_NOOP("QSystemEventCfg", "Rioter Detection"), 31, true},
    {QT_TRANSLATE_NOOP("QSystemEventCfg", "Move Detection"), 32, true},
    {QT_TRANSLATE_NOOP("QSystemEventCfg", "Parking Detection"), 33, true},
};
const EventKind kExternalKinds[] = {
    {QT_TRANSLATE_NOOP("QSystemEventCfg", "External Alarm"), 13, false},
};
const EventKind kDeviceKinds[] = {
    {QT_TRANSLATE_NOOP("QSystemEventCfg", "No Disk"), 42, false},
    {QT_TRANSLATE_NOOP("QSystemEventCfg", "Disk Fault"), 43, false},
    {QT_TRANSLATE_NOOP("QSystemEventCfg", "Disk Full"), 44, false},
    {QT_TRANSLATE_NOOP("QSystemEventCfg", "Illegal Access"), 45, false},
    {QT_TRANSLATE_NOOP("QSystemEventCfg", "Dev Offline"), 8, false},
    {QT_TRANSLATE_NOOP("QSystemEventCfg", "IPC Volage Low"), 6, false},
    {QT_TRANSLATE_NOOP("QSystemEventCfg", "IPC Volage Hige"), 7, false},
};
const EventKind kHeatingKinds[] = {
    {QT_TRANSLATE_NOOP("QSystemEventCfg", "Heating Temperature"), 46, false},
    {QT_TRANSLATE_NOOP("QSystemEventCfg", "Fire Warning"), 47, false},
    {QT_TRANSLATE_NOOP("QSystemEventCfg", "Between Temperature"), 48, false},
    {QT_TRANSLATE_NOOP("QSystemEventCfg", "HotSpot Warning"), 49, false},
    {QT_TRANSLATE_NOOP("QSystemEventCfg", "ColdSpot Warning"), 50, false},
    {QT_TRANSLATE_NOOP("QSystemEventCfg", "Face OverHeat"), 51, false},
    {QT_TRANSLATE_NOOP("QSystemEventCfg", "Smoke Warning"), 52, false},
    {QT_TRANSLATE_NOOP("QSystemEventCfg", "PhoneCall Warning"), 53, false},
    {QT_TRANSLATE_NOOP("QSystemEventCfg", "Smoking Warning"), 54, false},
};

QString Tr(const char* text)
{
    return QCoreApplication::translate("QSystemEventCfg", text);
}

SystemConfigInfo_t& Settings()
{
    return QSystem::GetInstance()->m_SystemConfig;
}

// The value the settings store keeps for a digits-only field: empty, or too long for an int, gives 0.
int StoredNumber(const QString& text)
{
    return text.toInt(nullptr, 10);
}

// The number a digits-only field means, for range checks: a number too long for the type is above any
// limit rather than 0.
qlonglong CheckedNumber(const QString& text)
{
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok, 10);
    return ok ? value : LLONG_MAX;
}

bool IsBlank(const QString& text)
{
    for (const QChar c : text) {
        if (c != QLatin1Char(' '))
            return false;
    }
    return true;
}

// Copies the text whole with its terminating zero, as the mail library and the alarm mail linkage read
// the record; false, field untouched, when it does not fit.
bool PutWhole(char* field, int width, const QByteArray& text)
{
    if (text.size() > width - 1)
        return false;
    std::memcpy(field, text.constData(), size_t(text.size()));
    field[text.size()] = '\0';
    return true;
}

} // namespace

QSystemEventCfg::QSystemEventCfg(QWidget* parent)
    : QWidget(parent)
    , m_ui(new QSystemEventCfgForm)
{
    m_ui->SetupUi(this);
    LoadStyleSheet();

    connect(m_ui->chkGlobalWav, &QCheckBox::stateChanged, this, &QSystemEventCfg::OnShowEventFilter);
    connect(m_ui->btnWav, &QPushButton::clicked, this, &QSystemEventCfg::OnPlayWavBtnClicked);
    for (QComboBox* combo : AllLists())
        connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &QSystemEventCfg::OnWavSelectionChanged);
    connect(this, &QSystemEventCfg::SignalTestMailResult, this, &QSystemEventCfg::OnTestMailResult,
            Qt::QueuedConnection);

    FillEventLists();
    CreateWavEditors();
    InitMailGroup();

    RestoreDefault();
    OnShowEventFilter();

    QMutexLocker lock(&s_livePagesMutex);
    s_livePages.append(this);
}

QSystemEventCfg::~QSystemEventCfg()
{
    {
        QMutexLocker lock(&s_livePagesMutex);
        s_livePages.removeAll(this);
    }
    if (m_testSound) {
        m_testSound->stop();
        delete m_testSound;
        m_testSound = nullptr;
    }
    delete m_ui;
}

QList<QComboBox*> QSystemEventCfg::KindLists() const
{
    return {m_ui->comboEventChannel, m_ui->comboEventAlarm, m_ui->comboEventDevice, m_ui->comboTHMEventDevice};
}

QList<QComboBox*> QSystemEventCfg::AllLists() const
{
    return QList<QComboBox*>{m_ui->comboEventClass} + KindLists();
}

// The page's picture buttons; without the file the page keeps the dialog's look.
void QSystemEventCfg::LoadStyleSheet()
{
    QFile file(QStringLiteral("./Skin/theme1/SystemConfig/QSystemEventCfg.css"));
    if (file.open(QIODevice::ReadOnly | QIODevice::Text))
        setStyleSheet(QString::fromUtf8(file.readAll()));
}

void QSystemEventCfg::FillEventLists()
{
    m_ui->comboEventClass->addItem(Tr(QT_TRANSLATE_NOOP("QSystemEventCfg", "Channel Event")));
    m_ui->comboEventClass->addItem(Tr(QT_TRANSLATE_NOOP("QSystemEventCfg", "External Event")));
    m_ui->comboEventClass->addItem(Tr(QT_TRANSLATE_NOOP("QSystemEventCfg", "Device Event")));
    m_ui->comboEventClass->addItem(Tr(QT_TRANSLATE_NOOP("QSystemEventCfg", "Heating Alarm")));

    const bool zhCn = QSystem::GetInstance()->m_SettingsInfo.LanguageCode == QLatin1String("zh_cn");
    auto fill = [zhCn](QComboBox* combo, const EventKind* kinds, size_t count) {
        for (size_t i = 0; i < count; ++i) {
            if (kinds[i].zhCnOnly && !zhCn)
                continue;
            combo->addItem(Tr(kinds[i].text), kinds[i].code);
        }
    };
    fill(m_ui->comboEventChannel, kChannelKinds, std::size(kChannelKinds));
    fill(m_ui->comboEventAlarm, kExternalKinds, std::size(kExternalKinds));
    fill(m_ui->comboEventDevice, kDeviceKinds, std::size(kDeviceKinds));
    fill(m_ui->comboTHMEventDevice, kHeatingKinds, std::size(kHeatingKinds));
}

void QSystemEventCfg::CreateWavEditors()
{
    auto* layout = new QHBoxLayout(m_ui->wndWavs);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto create = [this, layout](int code) {
        auto* editor = new QSystemFileEditor(m_ui->wndWavs);
        editor->hide();
        layout->addWidget(editor);
        editor->SetFilter(Tr(QT_TRANSLATE_NOOP("QSystemEventCfg", "Wav Files")) + QStringLiteral(" (*.wav)"));
        editor->SetCaption(Tr(QT_TRANSLATE_NOOP("QSystemEventCfg", "Select A Wav File")));
        editor->SetDirectory(QStringLiteral("./sound"));
        editor->SetOpenFileMode();
        editor->ApplyDialogSetting();
        m_wavEditors[code] = editor;
    };
    for (QComboBox* combo : KindLists()) {
        for (int i = 0; i < combo->count(); ++i)
            create(combo->itemData(i).toInt());
    }
    create(kGlobalEditor);
}

void QSystemEventCfg::InitMailGroup()
{
    m_receiverRows = {m_ui->edtReciver1, m_ui->edtReciver2, m_ui->edtReciver3, m_ui->edtReciver4, m_ui->edtReciver5};
    m_deleteButtons = {m_ui->btnDel1, m_ui->btnDel2, m_ui->btnDel3, m_ui->btnDel4};

    m_ui->edtPwd->setEchoMode(QLineEdit::Password);
    const QRegularExpression digits(QStringLiteral("[0-9]*"));
    m_ui->edtPort->setValidator(new QRegularExpressionValidator(digits, this));
    m_ui->edtInterval->setValidator(new QRegularExpressionValidator(digits, this));
    m_ui->cmbEncryptStyle->addItem(Tr(QT_TRANSLATE_NOOP("QSystemEventCfg", "None")), 0);
    m_ui->cmbEncryptStyle->addItem(QStringLiteral("TLS"), 1);
    m_ui->cmbEncryptStyle->addItem(QStringLiteral("SSL"), 2);

    // Only the first row is in use until receivers are loaded or added.
    for (int i = 0; i < m_deleteButtons.size(); ++i) {
        m_receiverRows[i + 1]->hide();
        m_deleteButtons[i]->hide();
    }

    connect(m_ui->chkSMTP, &QCheckBox::stateChanged, this, &QSystemEventCfg::OnSMTPBtnClicked);
    connect(m_ui->btnAdd, &QPushButton::clicked, this, &QSystemEventCfg::OnAddReciver);
    for (QPushButton* button : m_deleteButtons)
        connect(button, &QPushButton::clicked, this, &QSystemEventCfg::OnDelReciver);
    connect(m_ui->btnTest, &QPushButton::clicked, this, &QSystemEventCfg::OnTestSMTP);
}

// --- ISystemConfigIO ------------------------------------------------------------------------------------

bool QSystemEventCfg::SaveConfig()
{
    if (m_ui->chkSMTP->isChecked()) {
        if (!CheckSMTPInput())
            return false;
        const qlonglong interval = CheckedNumber(m_ui->edtInterval->text());
        if (interval < kMinInterval) {
            Notify(Tr(QT_TRANSLATE_NOOP("QSystemEventCfg", "The send interval can not less than 10s!")));
            return false;
        }
        if (interval > kMaxInterval) {
            Notify(Tr(QT_TRANSLATE_NOOP("QSystemEventCfg", "The send interval can not more than 3600s!")));
            return false;
        }
    }

    // With mail off a leftover value the record cannot hold must not hold back the other settings: it is
    // kept as it is, and the library keeps its last record, which sends nothing while mail is off. Switching
    // mail on again validates it.
    const bool mailOn = m_ui->chkSMTP->isChecked();
    SMTPMailConfig record;
    if (FillMailConfig(&record, mailOn))
        SMTP_SetMailConfig(&record, false);
    else if (mailOn)
        return false;
    std::memset(&record, 0, sizeof record);

    SystemConfigInfo_t& s = Settings();
    s.Loop = m_ui->chkLoop->isChecked();
    s.GlobalSoundConfig = m_ui->chkGlobalWav->isChecked();
    for (const auto& entry : m_wavEditors) {
        const QString path = ToProgramRelativePath(entry.second->GetText());
        if (entry.first == kGlobalEditor)
            s.GlobalSoundPath = path;
        else if (entry.first >= 0 && entry.first < kEventSoundCount)
            s.EventSoundPaths[entry.first] = path;
    }

    SaveMailConfig();
    return true;
}

void QSystemEventCfg::LoadConfig()
{
    const SystemConfigInfo_t& s = Settings();
    m_ui->chkLoop->setChecked(s.Loop);
    m_ui->chkGlobalWav->setChecked(s.GlobalSoundConfig);
    for (const auto& entry : m_wavEditors) {
        if (entry.first == kGlobalEditor)
            entry.second->SetText(s.GlobalSoundPath);
        else if (entry.first >= 0 && entry.first < kEventSoundCount)
            entry.second->SetText(s.EventSoundPaths[entry.first]);
    }
    LoadMailConfig();
    ShowSelectedWavEditor();
}

void QSystemEventCfg::RestoreDefault()
{
    m_ui->chkLoop->setChecked(false);
    m_ui->chkGlobalWav->setChecked(false);
    for (QComboBox* combo : AllLists())
        combo->setCurrentIndex(0);
}

bool QSystemEventCfg::IsChanged()
{
    const SystemConfigInfo_t& s = Settings();
    if (s.Loop != m_ui->chkLoop->isChecked() || s.GlobalSoundConfig != m_ui->chkGlobalWav->isChecked())
        return true;
    for (const auto& entry : m_wavEditors) {
        if (entry.first == kGlobalEditor) {
            if (entry.second->GetText() != s.GlobalSoundPath)
                return true;
        } else if (entry.first >= 0 && entry.first < kEventSoundCount) {
            if (entry.second->GetText() != s.EventSoundPaths[entry.first])
                return true;
        }
    }
    return IsMailChanged();
}

// --- Sounds ---------------------------------------------------------------------------------------------

void QSystemEventCfg::OnShowEventFilter()
{
    m_ui->comboCotainer->setHidden(m_ui->chkGlobalWav->isChecked());
    ShowSelectedWavEditor();
}

void QSystemEventCfg::OnWavSelectionChanged()
{
    if (m_ui->chkGlobalWav->isChecked())
        return;
    auto* combo = qobject_cast<QComboBox*>(sender());
    if (!combo || combo->currentIndex() < 0 || combo->isHidden() || m_ui->comboEventClass->isHidden())
        return;
    if (combo == m_ui->comboEventClass) {
        for (QComboBox* kind : KindLists())
            kind->hide();
        // "External Event" has a single kind; its list stays hidden.
        switch (combo->currentIndex()) {
        case 0:
            m_ui->comboEventChannel->show();
            break;
        case 2:
            m_ui->comboEventDevice->show();
            break;
        case 3:
            m_ui->comboTHMEventDevice->show();
            break;
        default:
            break;
        }
    }
    ShowSelectedWavEditor();
}

void QSystemEventCfg::ShowSelectedWavEditor()
{
    if (m_ui->chkGlobalWav->isChecked()) {
        ShowWavEditor(kGlobalEditor);
        return;
    }
    QComboBox* kinds = nullptr;
    switch (m_ui->comboEventClass->currentIndex()) {
    case 0:
        kinds = m_ui->comboEventChannel;
        break;
    case 1:
        kinds = m_ui->comboEventAlarm;
        break;
    case 2:
        kinds = m_ui->comboEventDevice;
        break;
    case 3:
        kinds = m_ui->comboTHMEventDevice;
        break;
    default:
        return;
    }
    ShowWavEditor(kinds->count() > 0 ? kinds->currentData().toInt() : 0);
}

void QSystemEventCfg::ShowWavEditor(int code)
{
    if (m_wavEditors.find(code) == m_wavEditors.end())
        return;
    for (const auto& entry : m_wavEditors)
        entry.second->setHidden(entry.first != code);
}

void QSystemEventCfg::OnPlayWavBtnClicked()
{
    if (m_testSound) {
        m_testSound->stop();
        delete m_testSound;
        m_testSound = nullptr;
    }
    for (const auto& entry : m_wavEditors) {
        if (entry.second->isHidden())
            continue;
        m_testSound = new QSound(entry.second->GetText());
        m_testSound->play();
        return;
    }
}

// --- Mail -----------------------------------------------------------------------------------------------

void QSystemEventCfg::LoadMailConfig()
{
    const SystemConfigInfo_t& s = Settings();
    m_ui->chkSMTP->setChecked(s.SMTPSwitch);
    m_ui->edtServer->setText(s.SMTPServer);
    m_ui->edtPort->setText(QString::number(s.SMTPPort));
    m_ui->edtUser->setText(s.SMTPUser);
    m_ui->edtPwd->setText(s.SMTPPassword);
    m_ui->edtSender->setText(s.SMTPSender);
    m_ui->edtInterval->setText(QString::number(s.EmailSendInterval));
    const int style = m_ui->cmbEncryptStyle->findData(s.SMTPEncryptStyle);
    if (style >= 0)
        m_ui->cmbEncryptStyle->setCurrentIndex(style);

    for (LXGUI::LXLineEdit* row : m_receiverRows)
        row->clear();
    // The form has five rows; stored receivers beyond them are not shown.
    int row = 0;
    for (const QString& receiver : s.SMTPRecieverList) {
        if (receiver.isEmpty())
            continue;
        if (row >= kReceiverRows)
            break;
        m_receiverRows[row++]->setText(receiver);
    }
    for (int i = 1; i < kReceiverRows; ++i) {
        const bool inUse = !m_receiverRows[i]->text().isEmpty();
        m_receiverRows[i]->setVisible(inUse);
        m_deleteButtons[i - 1]->setVisible(inUse);
    }
}

bool QSystemEventCfg::IsMailChanged() const
{
    const SystemConfigInfo_t& s = Settings();
    return s.SMTPSwitch != m_ui->chkSMTP->isChecked() || s.SMTPServer != m_ui->edtServer->text() ||
           s.SMTPPort != StoredNumber(m_ui->edtPort->text()) || s.SMTPUser != m_ui->edtUser->text() ||
           s.SMTPSender != m_ui->edtSender->text() || s.SMTPRecieverList != GetReceivers() ||
           s.SMTPEncryptStyle != m_ui->cmbEncryptStyle->currentData().toInt();
}

void QSystemEventCfg::SaveMailConfig()
{
    SystemConfigInfo_t& s = Settings();
    const int interval = StoredNumber(m_ui->edtInterval->text());
    if (interval != s.EmailSendInterval)
        Notify(Tr(QT_TRANSLATE_NOOP(
            "QSystemEventCfg", "The send interval will work after the end of the current interrupt or restart of client!")));
    s.SMTPSwitch = m_ui->chkSMTP->isChecked();
    s.SMTPServer = m_ui->edtServer->text();
    s.SMTPPort = StoredNumber(m_ui->edtPort->text());
    s.SMTPUser = m_ui->edtUser->text();
    s.SMTPPassword = m_ui->edtPwd->text();
    if (m_ui->edtPwd->isModified())
        QSystem::GetInstance()->SecretEntered(QSystem::Secret::MailPassword);
    s.SMTPSender = m_ui->edtSender->text();
    s.SMTPRecieverList = GetReceivers();
    s.SMTPEncryptStyle = m_ui->cmbEncryptStyle->currentData().toInt();
    s.EmailSendInterval = interval;
}

QStringList QSystemEventCfg::GetReceivers() const
{
    QStringList receivers;
    for (LXGUI::LXLineEdit* row : m_receiverRows) {
        if (row->isHidden())
            break;
        if (!row->text().isEmpty())
            receivers << row->text();
    }
    if (receivers.isEmpty())
        receivers << QString();
    return receivers;
}

bool QSystemEventCfg::CheckSMTPInput()
{
    // A port out of range is refused as typed: pulling it into range would store a port the operator never
    // gave and report the save as a success.
    const qlonglong port = CheckedNumber(m_ui->edtPort->text());
    if (port < kMinPort || port > kMaxPort) {
        Notify(Tr(QT_TRANSLATE_NOOP("QSystemEventCfg", "The port must be between 1 and 65535!")));
        return false;
    }

    const QString server = m_ui->edtServer->text();
    if (server.isEmpty()) {
        Notify(Tr(QT_TRANSLATE_NOOP("QSystemEventCfg", "Server name can not be empty!")));
        return false;
    }
    static const QRegularExpression serverName(QStringLiteral("^[a-zA-Z0-9_.-]*$"));
    if (!serverName.match(server).hasMatch()) {
        Notify(Tr(QT_TRANSLATE_NOOP("QSystemEventCfg",
                                    "Server name shall only contain numbers, letters, '.', '_' and '-'.")));
        return false;
    }
    if (IsBlank(m_ui->edtUser->text())) {
        Notify(Tr(QT_TRANSLATE_NOOP("QSystemEventCfg", "User name can not be empty!")));
        return false;
    }
    if (IsBlank(m_ui->edtPwd->text())) {
        Notify(Tr(QT_TRANSLATE_NOOP("QSystemEventCfg", "Please input password!")));
        return false;
    }
    if (m_ui->edtSender->text().isEmpty()) {
        Notify(Tr(QT_TRANSLATE_NOOP("QSystemEventCfg", "Sender address can not be empty!")));
        return false;
    }
    if (GetReceivers().first().isEmpty()) {
        Notify(Tr(QT_TRANSLATE_NOOP("QSystemEventCfg", "Please specify at least one receiver.")));
        return false;
    }
    return true;
}

bool QSystemEventCfg::FillMailConfig(SMTPMailConfig* record, bool notifyRefusal)
{
    std::memset(record, 0, sizeof *record);
    QByteArray receivers;
    for (const QString& receiver : GetReceivers()) {
        if (!receiver.isEmpty())
            receivers += receiver.toUtf8() + ';';
    }
    struct Text
    {
        char* field;
        int width;
        QByteArray value;
        const char* refusal;
    };
    // The receiver field is the record's, the same width the alarm mail linkage fills at start-up.
    const Text texts[] = {
        {record->szServer, int(sizeof record->szServer), m_ui->edtServer->text().toUtf8(),
         QT_TRANSLATE_NOOP("QSystemEventCfg", "Server name is too long!")},
        {record->szUser, int(sizeof record->szUser), m_ui->edtUser->text().toUtf8(),
         QT_TRANSLATE_NOOP("QSystemEventCfg", "User name is too long!")},
        {record->szSender, int(sizeof record->szSender), m_ui->edtSender->text().toUtf8(),
         QT_TRANSLATE_NOOP("QSystemEventCfg", "Sender address is too long!")},
        {record->szReceivers, int(sizeof record->szReceivers), receivers,
         QT_TRANSLATE_NOOP("QSystemEventCfg", "The receivers are too long together, please remove one!")},
        {record->szPassword, int(sizeof record->szPassword), m_ui->edtPwd->text().toUtf8(),
         QT_TRANSLATE_NOOP("QSystemEventCfg", "Password is too long!")},
    };
    for (const Text& text : texts) {
        if (!PutWhole(text.field, text.width, text.value)) {
            std::memset(record, 0, sizeof *record);
            if (notifyRefusal)
                Notify(Tr(text.refusal));
            return false;
        }
    }
    record->nPort = StoredNumber(m_ui->edtPort->text());
    record->cFlag = 0;
    record->nEncryptStyle = m_ui->cmbEncryptStyle->currentData().toInt();
    return true;
}

void QSystemEventCfg::OnSMTPBtnClicked()
{
    m_ui->wndSMTP->setVisible(m_ui->chkSMTP->isChecked());
}

void QSystemEventCfg::OnAddReciver()
{
    for (int j = 0; j < m_deleteButtons.size(); ++j) {
        if (!m_deleteButtons[j]->isHidden())
            continue;
        m_deleteButtons[j]->show();
        m_receiverRows[j + 1]->clear();
        m_receiverRows[j + 1]->show();
        return;
    }
    Notify(Tr(QT_TRANSLATE_NOOP("QSystemEventCfg", "The number of receivers reaches max.")));
}

void QSystemEventCfg::OnDelReciver()
{
    const int j = m_deleteButtons.indexOf(qobject_cast<QPushButton*>(sender()));
    if (j < 0)
        return;
    // Button b (0-based) belongs to row b + 1; the rows below the removed one move up by one.
    const int last = m_deleteButtons.size() - 1;
    for (int b = j; b <= last; ++b) {
        if (b == last) {
            m_receiverRows[b + 1]->clear();
            m_receiverRows[b + 1]->hide();
            m_deleteButtons[b]->hide();
            return;
        }
        if (m_deleteButtons[b + 1]->isHidden()) {
            m_receiverRows[b + 1]->clear();
            m_receiverRows[b + 1]->hide();
            m_deleteButtons[b]->hide();
            continue;
        }
        m_receiverRows[b + 1]->setText(m_receiverRows[b + 2]->text());
    }
}

void QSystemEventCfg::OnTestSMTP()
{
    if (!CheckSMTPInput())
        return;
    SMTPMailConfig record;
    if (!FillMailConfig(&record))
        return;
    SMTP_SetMailConfig(&record, true);
    std::memset(&record, 0, sizeof record);
    SMTP_AddMessageCallBack(&QSystemEventCfg::TestMailCallback, this, true);
    SMTP_Test();
}

int QSystemEventCfg::TestMailCallback(int result, const char*, void* user)
{
    QString text;
    switch (result) {
    case 0:
        text = Tr(QT_TRANSLATE_NOOP("QSystemEventCfg", "Email test successful!"));
        break;
    case 1:
        text = Tr(QT_TRANSLATE_NOOP("QSystemEventCfg", "Failed to test email!"));
        break;
    case 2:
        text = Tr(QT_TRANSLATE_NOOP("QSystemEventCfg", "Failed to connect!"));
        break;
    default:
        return 0;
    }
    // Held while emitting, so the page cannot be destroyed between the test and the emission.
    QMutexLocker lock(&s_livePagesMutex);
    for (QSystemEventCfg* page : qAsConst(s_livePages)) {
        if (page == user) {
            emit page->SignalTestMailResult(text);
            break;
        }
    }
    return 0;
}

void QSystemEventCfg::OnTestMailResult(QString text)
{
    Notify(text);
}

void QSystemEventCfg::Notify(const QString& text)
{
    TalClientApp().AddNotification(QString(), text, 1);
}
