/*
 * Builds the save form and turns the live view's current windows into a stored view. SetupUi
 * creates the controls, then the constructor fills the combos and connects the signals; from there
 * the slots keep the plan index, the group name and the length of the view name up to date. Ok
 * runs the whole save: the name is checked, BuildView collects the windows, a monitor task is
 * added if asked for, and the view list receives the view. accept() is called only when the view
 * list returns 0.
 */
#include "RealPlayCtrl/qsavetaskdlg.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegExpValidator>
#include <QStringList>
#include <QVBoxLayout>

#include "Emap/qemapview.h"
#include "RealPlayCtrl/qaddgroup.h"
#include "RealPlayCtrl/qrealplayctrl.h"
#include "RealPlayCtrl/qviewlistctrl.h"
#include "RealPlayCtrl/taskplanschememanager.h"
#include "RealPlayCtrl/viewdatamanager.h"
#include "RealPlayCtrl/wndplayinfo.h"
#include "View/Common/vudevefunc.h"
#include "lxgui/lxcheckbox.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxlineedit.h"
#include "lxgui/lxmessagebox.h"
#include "qtalclientapp.h"

QSaveTaskDlg::QSaveTaskDlg(QRealPlayCtrl* playCtrl, QViewListCtrl* viewList, QWidget* parent)
    : LXGUI::LXCustomDialog(Ok | Cancel, parent, CloseButton), m_pViewList(viewList), m_pPlayCtrl(playCtrl)
{
    auto* form = new QWidget(GetCentralWidget());
    // Has to run before the lines below, because it creates the edit, the check box and the combos
    // they use.
    SetupUi(form);
    AddCentralWidget(form);
    connect(this, &LXCustomDialog::SignalOkButtonClicked, this, &QSaveTaskDlg::OnBtnClickedOk);
    connect(this, &LXCustomDialog::SignalCancelButtonClicked, this, &QSaveTaskDlg::close);
    SetTitle(tr("View Save"));
    // Return saves through the name field only; the button must not save a second time.
    if (QPushButton* ok = GetButton(Ok))
        ok->setDefault(false);

    m_edtViewName->setValidator(new QRegExpValidator(QAddGroup::NameRegExp(), this));
    m_edtViewName->setMaxLength(MaxNameBytes);
    connect(m_edtViewName, &QLineEdit::returnPressed, this, &QSaveTaskDlg::OnBtnClickedOk);
    connect(m_edtViewName, &QLineEdit::textChanged, this, &QSaveTaskDlg::OnTextChanged);

    QStringList plans;
    if (TaskPlanSchemeManager* store = TalClientApp().m_pTaskPlanSchemeManager)
        store->GetAllPlanNames(&plans);
    // A missing store and a store without plans both end here. The check box is off and disabled,
    // so Ok does not go on to use the placeholder row as a plan.
    if (plans.isEmpty()) {
        m_comboPlanName->insertItem(0, QStringLiteral("--"), -1);
        m_chkSaveToPlan->setEnabled(false);
        m_chkSaveToPlan->setChecked(false);
    } else {
        // Row i shows entry i of GetAllPlanNames; OnBtnClickedOk depends on this order when it
        // turns the row back into a name.
        for (int i = 0; i < plans.size(); ++i)
            m_comboPlanName->insertItem(i, plans.at(i), i);
    }
    if (m_pViewList != nullptr) {
        for (const QString& name : m_pViewList->GetViewGroupNames())
            m_comboGroupName->addItem(name);
    }
    // Connected after the rows are in, so filling the combos does not call the slots. m_iPlanIndex
    // starts at 0, which is already the first row.
    connect(m_comboPlanName, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &QSaveTaskDlg::OnMonitorPlanChanged);
    connect(m_comboGroupName, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &QSaveTaskDlg::OnGroupNameChanged);
    resize(1, 1);
}

void QSaveTaskDlg::SetupUi(QWidget* form)
{
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("QSaveTaskDlg"));
    form->resize(341, 156);
    form->setWindowTitle(QStringLiteral("Form"));
    auto* vertical = new QVBoxLayout(form);
    vertical->setObjectName(QStringLiteral("verticalLayout"));
    vertical->setSpacing(36);
    vertical->setContentsMargins(10, 10, 10, 10);
    auto* grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(10);

    auto* lblViewName = new QLabel(tr("View name:"), form);
    lblViewName->setObjectName(QStringLiteral("lblViewName"));
    lblViewName->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(lblViewName, 0, 0);
    m_edtViewName = new LXGUI::LXLineEdit(form);
    m_edtViewName->setObjectName(QStringLiteral("edtViewName"));
    m_edtViewName->setFixedWidth(160);
    m_edtViewName->setMinimumHeight(24);
    grid->addWidget(m_edtViewName, 0, 1);

    auto* lblGroupName = new QLabel(tr("View Group name:"), form);
    lblGroupName->setObjectName(QStringLiteral("lblGroupName"));
    lblGroupName->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(lblGroupName, 1, 0);
    m_comboGroupName = new LXGUI::LXComboBox(form);
    m_comboGroupName->setObjectName(QStringLiteral("comboGroupName"));
    m_comboGroupName->setFixedWidth(160);
    m_comboGroupName->setMinimumHeight(24);
    grid->addWidget(m_comboGroupName, 1, 1);

    m_chkSaveToPlan = new LXGUI::LXCheckBox(tr("Save to Monitor Plan:"), form);
    m_chkSaveToPlan->setObjectName(QStringLiteral("chkSaveToPlan"));
    m_chkSaveToPlan->setFocusPolicy(Qt::NoFocus);
    m_chkSaveToPlan->setChecked(false);
    grid->addWidget(m_chkSaveToPlan, 2, 0);
    m_comboPlanName = new LXGUI::LXComboBox(form);
    m_comboPlanName->setObjectName(QStringLiteral("comboPlanName"));
    m_comboPlanName->setFixedWidth(160);
    m_comboPlanName->setMinimumHeight(24);
    grid->addWidget(m_comboPlanName, 2, 1);
    vertical->addLayout(grid);
}

void QSaveTaskDlg::OnMonitorPlanChanged(int index)
{
    m_iPlanIndex = index;
}

void QSaveTaskDlg::OnGroupNameChanged()
{
    m_strGroupName = m_comboGroupName->currentText();
}

// Uses the edit's maximum length, 30, as a limit in UTF-8 bytes, while the edit itself counts
// characters. Eleven characters of three bytes each pass the edit but make 33 bytes, so ten
// remain. setText emits textChanged again; that nested call finds nothing left to cut and returns.
void QSaveTaskDlg::OnTextChanged(QString text)
{
    const int cursor = m_edtViewName->cursorPosition();
    const QString cut = TruncateByUtf8Bytes(text, m_edtViewName->maxLength());
    if (cut == text)
        return;
    m_edtViewName->setText(cut);
    // setText moves the cursor to the end, so the old position is put back, or the end of the text
    // if the cut went past it.
    m_edtViewName->setCursorPosition(qMin(cursor, cut.size()));
}

void QSaveTaskDlg::Notice(const QString& text)
{
    LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), text, LXGUI::LXMessageBox::Yes);
}

// Reads each window of the grid into a channel entry, then adds the name and the split layout.
// Without a play control the view has a name but no channels.
void QSaveTaskDlg::BuildView(ViewItemData& view) const
{
    const int count = m_pPlayCtrl != nullptr ? m_pPlayCtrl->GetWndCount() : 0;
    for (int i = 0; i < count; ++i) {
        WndPlayInfo_t record;
        int scale = 0;
        m_pPlayCtrl->GetWndPlayInfo(i, &record);
        m_pPlayCtrl->GetWndScaleType(i, &scale);
        // Idle windows and windows without a camera id leave no entry, so the list can be shorter
        // than the grid; nWndIndex tells which window an entry belongs to.
        if (record.nState == 0 || record.strCameraId.empty())
            continue;
        ViewChnlInfo_t chnl;
        chnl.nWndIndex = record.nWndIndex;
        chnl.nScaleType = scale;
        // State 4 is a map window: its source is the position of the map view instead of a camera
        // id, and stream type -2 sets it apart.
        if (record.nState == 4) {
            chnl.nStreamType = -2;
            if (record.pEmapView != nullptr)
                chnl.strSource = record.pEmapView->GetViewPosition();
        } else {
            chnl.nStreamType = record.nStreamType;
            chnl.strSource = QString::fromLatin1(record.strCameraId.c_str());
        }
        view.lstChnls.append(chnl);
    }
    view.strName = m_edtViewName->text();
    if (m_pPlayCtrl != nullptr)
        m_pPlayCtrl->GetSplitInfo(&view.stSplitInfo);
}

void QSaveTaskDlg::OnBtnClickedOk()
{
    // Return reaches this slot only when the edit's validator accepts the text, but a click on Ok
    // does not pass that test, so a blank name is caught here.
    if (QAddGroup::IsBlankName(m_edtViewName->text())) {
        Notice(QObject::tr("view name shouldn't be empty!"));
        return;
    }
    if (m_pViewList == nullptr)
        return;
    ViewItemData view;
    BuildView(view);
    TaskPlanSchemeManager* plans = TalClientApp().m_pTaskPlanSchemeManager;
    if (plans == nullptr)
        return;

    QString planName;
    QString taskName;
    if (m_chkSaveToPlan->isChecked()) {
        QStringList planNames;
        plans->GetAllPlanNames(&planNames);
        // The names are read again at this point, so the remembered row is checked against the
        // list as it is now.
        if (m_iPlanIndex < 0 || m_iPlanIndex >= planNames.size())
            return;
        planName = planNames.at(m_iPlanIndex);
        MonitorTask_t task;
        task.strName = view.strName;
        task.stSplitInfo = view.stSplitInfo;
        task.nWindows = view.stSplitInfo.count;
        task.nSpanTime = 10;
        for (const ViewChnlInfo_t& chnl : view.lstChnls) {
            ChnlInfo_t entry;
            entry.strChnlId = chnl.strSource.toStdString();
            entry.nStreamType = chnl.nStreamType;
            // Each window gets a list with exactly one channel, keyed by its window index.
            task.mapWndChnls[chnl.nWndIndex] = QList<ChnlInfo_t>{entry};
        }
        QStringList taskNames;
        plans->GetAllTaskNames(planName, &taskNames);
        // Finds a task name that is free within the plan. With "Door" and "Door-1" taken, n = 1
        // gives "Door-1", which is still taken, and n = 2 gives "Door-2". The view itself keeps
        // the plain name.
        for (int n = 1; taskNames.contains(task.strName); ++n)
            task.strName = QStringLiteral("%1-%2").arg(view.strName).arg(n);
        const int added = plans->AddTask(planName, task);
        // No view has been stored yet, so a refused task needs nothing undone and the dialog stays
        // open.
        if (added != 0) {
            if (added == -17)
                Notice(tr("Task count reaches max values."));
            else if (added == -19)
                plans->ShowNotSaved(this);
            return;
        }
        // Set only after the task is in the plan; an empty name therefore means there is nothing
        // to take back.
        taskName = task.strName;
    }

    const int result = m_pViewList->AddView(view, m_strGroupName);
    if (result == 0) {
        accept();
        return;
    }
    if (result == -2)
        Notice(QObject::tr("View name is already exit!"));
    else if (result == -1)
        Notice(tr("Add failed, exceed the maximum number of allowed!"));
    else if (result == -4)
        ViewDataManager::ShowNotSaved(this);
    else
        Notice(tr("The window layout cannot be saved as a view."));
    // Deletes by the name the task was really stored under, suffix included, so an older task with
    // the view's plain name is not hit.
    if (!taskName.isEmpty())
        plans->DeleteTask(planName, taskName);
}
