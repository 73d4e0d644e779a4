/*
 * Maps three input fields and three check boxes to members of the shared m_SystemConfig and back.
 * The widgets speak in list positions and minutes, while the store holds a stream number and times
 * in seconds, so the conversions in SaveConfig, LoadConfig and IsChanged have to agree. The
 * constructor fills the lists before RestoreDefault picks entries from them. CheckInput has to
 * pass before SaveConfig, which stores the record time without testing it.
 */
#include "View/SystemConfig/CompUI/qsystempreviewandrecordcfg.h"

#include <QGridLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

#include "System/qsystem.h"
#include "lxgui/lxcheckbox.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxlineedit.h"
#include "lxgui/lxmessagebox.h"

namespace {
const int kFieldHeight = 24;
const int kNoticeButton = 0x4000;
// Must stay in ascending order: LoadConfig takes the first entry that is long enough.
const int kReplayMinutes[] = {1, 5, 10, 15, 30, 60};
// A position in kReplayMinutes, here 5 minutes. Inserting a shorter choice in front would move the
// default.
const int kDefaultReplayIndex = 1;
// Must equal the number of entries the constructor adds to comboStreamType; save and load use it
// as the upper bound.
const int kStreamTypeCount = 3;

QSpacerItem* Spacer(int width)
{
    // Created without an owner; the layout that receives it through addItem deletes it.
    return new QSpacerItem(width, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
}
} // namespace

QSystemPreviewAndRecordCfg::QSystemPreviewAndRecordCfg(QWidget* parent)
    : QWidget(parent)
{
    SetupUi();
    // Each entry shows minutes but carries seconds as its data, so 5 minutes carries 300. Saving
    // and comparing use the data and do not depend on the translated text.
    comboReplayTime->clear();
    for (int minutes : kReplayMinutes)
        comboReplayTime->addItem(QString::number(minutes) + tr("Minutes"), minutes * 60);
    // The position in this list is the number that gets stored: 0 auto, 1 main, 2 assist.
    // Reordering the entries would change the meaning of settings already saved.
    comboStreamType->clear();
    comboStreamType->addItem(tr("Auto Stream Type"));
    comboStreamType->addItem(QObject::tr("Main Stream"));
    comboStreamType->addItem(QObject::tr("Assist Stream"));
    editLocalRecordTime->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^[1-9][0-9]{0,3}$")), this));
    // Doubles as the range named in CheckInput's message, so it must follow the validator's four
    // digits.
    editLocalRecordTime->setToolTip(tr("1-9999 Minutes"));
    RestoreDefault();
}

void QSystemPreviewAndRecordCfg::SetupUi()
{
    setObjectName(QStringLiteral("QSystemPreviewAndRecordCfg"));
    resize(570, 176);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);

    auto* outer = new QGridLayout(this);
    outer->setObjectName(QStringLiteral("gridLayout_2"));
    outer->setSpacing(10);
    outer->setContentsMargins(0, 0, 0, 0);

    // Made without a parent; outer->addLayout below takes it over. The labels and fields get this
    // page as their parent at once.
    auto* inner = new QGridLayout();
    inner->setObjectName(QStringLiteral("gridLayout"));
    auto label = [this](const char* name, const QString& text) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QLatin1String(name));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    inner->addWidget(label("label_2", tr("Default Stream Type:")), 0, 0);
    comboStreamType = new LXGUI::LXComboBox(this);
    comboStreamType->setObjectName(QStringLiteral("comboStreamType"));
    comboStreamType->setFixedHeight(kFieldHeight);
    inner->addWidget(comboStreamType, 0, 1);
    inner->addWidget(label("label", tr("Instantly Replay Time:")), 2, 0);
    comboReplayTime = new LXGUI::LXComboBox(this);
    comboReplayTime->setObjectName(QStringLiteral("comboReplayTime"));
    comboReplayTime->setFixedHeight(kFieldHeight);
    inner->addWidget(comboReplayTime, 2, 1);
    inner->addWidget(label("label_3", tr("Local Record Time: ")), 3, 0);
    editLocalRecordTime = new LXGUI::LXLineEdit(this);
    editLocalRecordTime->setObjectName(QStringLiteral("editLocalRecordTime"));
    editLocalRecordTime->setFixedHeight(kFieldHeight);
    inner->addWidget(editLocalRecordTime, 3, 1);
    auto* label_5 = new QLabel(tr("Minutes"), this);
    label_5->setObjectName(QStringLiteral("label_5"));
    inner->addWidget(label_5, 3, 2);
    outer->addLayout(inner, 0, 0);
    outer->addItem(Spacer(443), 0, 1);

    auto check = [this](const char* name, const QString& text) {
        auto* box = new LXGUI::LXCheckBox(this);
        box->setObjectName(QLatin1String(name));
        box->setText(text);
        box->setFocusPolicy(Qt::NoFocus);
        return box;
    };
    chkResumeLast = check("chkResumeLast", tr("Resume Last Preview"));
    outer->addWidget(chkResumeLast, 1, 0);
    outer->addItem(Spacer(443), 1, 1);
    chkShowIVSRule = check("chkShowIVSRule", tr("Show IVS Rule"));
    chkShowIVSRule->setChecked(true);
    outer->addWidget(chkShowIVSRule, 2, 0);
    outer->addItem(Spacer(360), 2, 1);
    chkAutoSave = check("chkAutoSave", tr("Save Device Tree Selection"));
    outer->addWidget(chkAutoSave, 3, 0);
    outer->addItem(Spacer(360), 3, 1);
}

bool QSystemPreviewAndRecordCfg::SaveConfig()
{
    SystemConfigInfo_t& c = QSystem::GetInstance()->m_SystemConfig;
    // The index is -1 when nothing is selected. The stored stream type then stays as it was, and
    // the replay time below is guarded in the same way.
    const int streamType = comboStreamType->currentIndex();
    if (streamType >= 0 && streamType < kStreamTypeCount)
        c.DefaultStreamType = streamType;
    c.IsShowIVSRule = chkShowIVSRule->isChecked();
    if (comboReplayTime->currentIndex() >= 0)
        c.InstantReplayTime = comboReplayTime->currentData().toInt();
    c.IsResumePre = chkResumeLast->isChecked();
    c.RecordSaveDevSelection = chkAutoSave->isChecked();
    // Stored in seconds: 30 becomes 1800, and the longest entry, 9999, becomes 599940. Empty text
    // would give 0.
    c.MaxRecordTime = editLocalRecordTime->text().toInt() * 60;
    return true;
}

void QSystemPreviewAndRecordCfg::LoadConfig()
{
    const SystemConfigInfo_t& c = QSystem::GetInstance()->m_SystemConfig;
    const bool knownStream = c.DefaultStreamType >= 0 && c.DefaultStreamType < kStreamTypeCount;
    // A stored number outside 0 to 2 is shown as entry 0. IsChanged then reports a difference,
    // since it compares with the number in the store.
    comboStreamType->setCurrentIndex(knownStream ? c.DefaultStreamType : 0);
    chkShowIVSRule->setChecked(c.IsShowIVSRule);

    // The first choice that covers the stored time; anything longer shows the longest choice.
    const int count = comboReplayTime->count();
    // A stored 400 seconds selects 600, the 10 minute entry, and 0 selects 1 minute. With 7200 no
    // entry in the loop is long enough, so this starting value, the 60 minute entry, remains.
    int replay = count - 1;
    for (int i = 0; i < count - 1; ++i) {
        if (comboReplayTime->itemData(i).toInt() >= c.InstantReplayTime) {
            replay = i;
            break;
        }
    }
    comboReplayTime->setCurrentIndex(replay);

    chkResumeLast->setChecked(c.IsResumePre);
    chkAutoSave->setChecked(c.RecordSaveDevSelection);
    // Whole minutes only: 90 seconds show as 1, and saving that writes 60.
    editLocalRecordTime->setText(QString::number(c.MaxRecordTime / 60));
}

void QSystemPreviewAndRecordCfg::RestoreDefault()
{
    comboStreamType->setCurrentIndex(0);
    chkShowIVSRule->setChecked(true);
    comboReplayTime->setCurrentIndex(kDefaultReplayIndex);
    chkResumeLast->setChecked(false);
    chkAutoSave->setChecked(false);
    editLocalRecordTime->setText(QStringLiteral("30"));
}

bool QSystemPreviewAndRecordCfg::IsChanged()
{
    const SystemConfigInfo_t& c = QSystem::GetInstance()->m_SystemConfig;
    if (comboStreamType->currentIndex() != c.DefaultStreamType)
        return true;
    if (chkShowIVSRule->isChecked() != c.IsShowIVSRule)
        return true;
    // Compares exact seconds, so a stored 400 that LoadConfig rounded up to 600 counts as changed.
    if (comboReplayTime->currentIndex() >= 0 && comboReplayTime->currentData().toInt() != c.InstantReplayTime)
        return true;
    if (chkResumeLast->isChecked() != c.IsResumePre)
        return true;
    if (chkAutoSave->isChecked() != c.RecordSaveDevSelection)
        return true;
    // Divides as LoadConfig does, so left-over seconds in the store do not look like an edit.
    return editLocalRecordTime->text().toInt() != c.MaxRecordTime / 60;
}

bool QSystemPreviewAndRecordCfg::CheckInput()
{
    if (editLocalRecordTime->text().toInt() >= 1)
        return true;
    LXGUI::LXMessageBox::ShowInformation(parentWidget(), tr("Prompt"),
                                         tr("Local record time should be within %1.").arg(editLocalRecordTime->toolTip()),
                                         kNoticeButton);
    // Set after the message has closed. QSystemConfigDlg::SaveAllConfig reads the focused widget
    // right after this call and focuses it again once it has started scrolling here.
    editLocalRecordTime->setFocus();
    return false;
}
