/*
 * Asks for a plan name and accepts the dialog once that name has passed its checks. SetupUi lays
 * the form out in code, and from then on the Save button drives the work through OnSaveBtnClicked.
 * That slot gets the names in use from PlanManager, then rejects the dialog, shows a message under
 * the field and stays open, or accepts. Nothing is saved here: the accepted name stays in the edit
 * field, where GetPlanName reads it, so the dialog object must still exist when the caller asks.
 */
#include "VideoWall/addplandlg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QStringList>
#include <QTextEdit>

#include "VideoWall/planmanager.h"
#include "VideoWall/plannamerule.h"
#include "View/Common/widgettextfixer.h"
#include "lxgui/lxlineedit.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxpushbutton.h"

namespace {
constexpr int kDecoderDeviceType = 7;
// The limits are the counts at which Save is refused: a decoder wall with 15 plans may take a
// sixteenth, one with 16 may not.
constexpr int kDecoderPlanLimit = 16;
constexpr int kOtherPlanLimit = 30;
} // namespace

AddPlanDlg::AddPlanDlg(PlanManager* planManager, int64_t deviceId, QWidget* parent)
    : LXGUI::LXDialog(parent, LXGUI::LXDialog::CloseButton)
    , m_pPlanManager(planManager)
    , m_iDevID(deviceId)
{
    // Must run first: the lines below use the message area and both buttons, which are null until
    // SetupUi has created them.
    SetupUi();
    SetTitle(tr("Add Plan"));
    setFixedWidth(360);
    setMaximumHeight(180);
    // Stays hidden until ShowError has a message, so a fresh dialog shows no empty box.
    m_textEdit->hide();
    connect(m_btnSave, &QPushButton::clicked, this, &AddPlanDlg::OnSaveBtnClicked);
    connect(m_btnCancel, &QPushButton::clicked, this, &AddPlanDlg::close);
}

void AddPlanDlg::SetupUi()
{
    QWidget* central = GetCentralWidget();
    central->setObjectName(QStringLiteral("AddPlanDlg"));
    central->resize(360, 144);
    central->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    central->setMinimumSize(360, 0);
    central->setMaximumSize(360, 180);

    QGridLayout* outer = new QGridLayout(central);
    outer->setObjectName(QStringLiteral("gridLayout_2"));
    outer->setSpacing(10);
    outer->setContentsMargins(18, 18, 18, 18);

    QGridLayout* grid = new QGridLayout();
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(6);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(0);
    QLabel* label = new QLabel(tr("Plan Name:"), central);
    label->setObjectName(QStringLiteral("label"));
    label->setMinimumSize(80, 18);
    label->setMaximumSize(100, 18);
    label->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(label, 0, 0);
    m_editTaskName = new LXGUI::LXLineEdit(central);
    m_editTaskName->setObjectName(QStringLiteral("m_editTaskName"));
    m_editTaskName->setFixedHeight(24);
    m_editTaskName->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    grid->addWidget(m_editTaskName, 0, 1);
    m_textEdit = new QTextEdit(central);
    m_textEdit->setObjectName(QStringLiteral("textEdit"));
    // Disabled because it shows messages only: the user can neither type in it nor give it the
    // focus.
    m_textEdit->setEnabled(false);
    m_textEdit->setMinimumHeight(14);
    m_textEdit->setMaximumHeight(42);
    m_textEdit->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    // One short message at a time: a scroll bar would only cover it.
    m_textEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_textEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->addWidget(m_textEdit, 1, 1);
    outer->addLayout(grid, 0, 0);

    outer->addItem(new QSpacerItem(36, 13, QSizePolicy::Minimum, QSizePolicy::Expanding), 1, 0);

    QHBoxLayout* buttons = new QHBoxLayout();
    buttons->setObjectName(QStringLiteral("horizontalLayout_2"));
    buttons->setSpacing(10);
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_btnSave = new LXGUI::LXPushButton(central);
    m_btnSave->setObjectName(QStringLiteral("m_btnSave"));
    m_btnSave->setText(tr("Save"));
    m_btnSave->setFixedSize(70, 24);
    buttons->addWidget(m_btnSave);
    m_btnCancel = new LXGUI::LXPushButton(central);
    m_btnCancel->setObjectName(QStringLiteral("m_btnCancel"));
    m_btnCancel->setText(tr("Cancel"));
    m_btnCancel->setFixedSize(70, 24);
    WidgetTextFixer(m_btnCancel).FixGrowToSizeHint();
    buttons->addWidget(m_btnCancel);
    outer->addLayout(buttons, 2, 0);
}

// Returns the field's present text as it stands. It is sure to be the trimmed name only after
// OnSaveBtnClicked has accepted the dialog.
QString AddPlanDlg::GetPlanName() const
{
    return m_editTaskName->text();
}

int AddPlanDlg::PlanLimitFor(int deviceType)
{
    return deviceType == kDecoderDeviceType ? kDecoderPlanLimit : kOtherPlanLimit;
}

// Replaces the previous message and makes the area visible. Nothing hides it again, so after the
// first error it keeps its place in the form, even when cleared.
void AddPlanDlg::ShowError(const QString& text)
{
    m_textEdit->setPlainText(text);
    m_textEdit->show();
}

void AddPlanDlg::OnSaveBtnClicked()
{
    // The names are fetched at each press of Save, so the limit is tested against what PlanManager
    // holds at that moment.
    QStringList names;
    m_pPlanManager->GetPlanNames(names);
    // A full wall takes no further plan, and no overwrite either: the count is checked before the name.
    const int limit = PlanLimitFor(m_pPlanManager->GetDeviceType(m_iDevID));
    if (names.size() >= limit) {
        LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"),
                                             tr("The count of plan can not be more than %1").arg(limit),
                                             LXGUI::LXMessageBox::Yes);
        reject();
        return;
    }

    const QString trimmed = PlanNameRule::Trimmed(m_editTaskName->text());
    // Drops the message of the previous attempt before the checks that may set a new one.
    m_textEdit->clear();
    if (trimmed.isEmpty()) {
        ShowError(tr("Task name cannot be empty!"));
        return;
    }
    if (PlanNameRule::IsTooLong(trimmed)) {
        ShowError(tr("The length of Task name is more than 32!"));
        return;
    }
    // GetPlanName reads the field, so the trimmed name has to go back into it. Otherwise the
    // caller would get a different text from the one checked here.
    if (m_editTaskName->text() != trimmed)
        m_editTaskName->setText(trimmed);

    if (m_pPlanManager->HasPlanName(trimmed)) {
        const int answer = LXGUI::LXMessageBox::ShowInformation(
            this, tr("Prompt"), tr("The task has been existed, are you sure to overlap the plan?"),
            LXGUI::LXMessageBox::Cancel | LXGUI::LXMessageBox::Ok);
        // Ok accepts and leaves the overwriting to the caller. Any other answer leaves the dialog
        // open with the name in place, so that another can be typed.
        if (answer == LXGUI::LXMessageBox::Ok)
            accept();
        return;
    }
    accept();
}
