/*
 * Lets the user edit the ordered plan list and stay time of a wall's tour and sends both to the
 * video wall module. The table model is the working copy: rows are loaded from the plan manager,
 * then moved, deleted or appended, and SaveTour reads the names back from it. Each operation cell
 * carries marks telling whether its row is first or last, and the methods that change the table
 * keep those marks in step. Saving is a request followed by a wait, and the plan manager's signal
 * later brings the result that ends the wait and may close the dialog.
 */
#include "VideoWall/plantourconfigdlg.h"

#include <string>
#include <vector>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QPixmap>
#include <QSpacerItem>
#include <QStandardItem>
#include <QStringList>
#include <QVBoxLayout>

#include "View/Common/waitingwidget.h"
#include "VideoWall/planmanager.h"
#include "facetta/lximppushbutton.h"
#include "facetta/lxstandarditemmodelex.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxlineedit.h"
#include "lxgui/lxmessagebox.h"
#include "meridlogic/ilogicmodules.h"
#include "qtalclientapp.h"

namespace {
using Roles = LXGUI::struTreeViewData;
// Upper limit handed to the waiting widget, for the case that no answer to a save arrives.
constexpr int kSaveTimeoutSeconds = 15;
// Width and height of one look in the picture strip, so a full strip is 72 by 18 pixels.
constexpr int kIconSize = 18;

// The four looks (normal, hover, pressed, disabled) of a row button, side by side in one picture.
LXGUI::LXPixmapStateMap IconStates(const QString& path)
{
    // A picture that can't be loaded gives a null pixmap. The map still gets its four keys then,
    // each with an empty picture.
    const QPixmap strip(path);
    LXGUI::LXPixmapStateMap states;
    // Look k starts at x = 18 * k: the pressed look, k = 2, is cut from x = 36 to 53.
    for (int k = 0; k < 4; ++k)
        states.insert(k, strip.isNull() ? QPixmap() : strip.copy(kIconSize * k, 0, kIconSize, kIconSize));
    return states;
}
} // namespace

// SetupUi must run first, because InitTourTable fills and connects the widgets it creates. The
// plan manager is kept as a plain pointer and is used at once to read the plans, so it must not be
// null.
PlanTourConfigDlg::PlanTourConfigDlg(PlanManager* planManager, int64_t deviceId, int wallNumber, QWidget* parent)
    : LXGUI::LXDialog(parent, LXGUI::LXDialog::CloseButton)
    , m_pPlanManager(planManager)
    , m_iDevID(deviceId)
    , m_iWallNumber(wallNumber)
{
    SetupUi();
    SetTitle(tr("Plan Config"));
    setFixedSize(760, 560);
    InitTourTable();
    m_pWaiting = new WaitingWidget(this);
    m_pWaiting->SetEscapeEnabled(false);
}

// Defined here and not in the header because the unique_ptr to the model needs the complete model
// class to delete it, and the header only forward-declares that class.
PlanTourConfigDlg::~PlanTourConfigDlg() = default;

// Builds the widgets and layouts without data or connections. Widgets that other methods need are
// kept in members. The central widget is the parent of the rest and so deletes them with the
// dialog.
void PlanTourConfigDlg::SetupUi()
{
    QWidget* central = GetCentralWidget();
    central->setObjectName(QStringLiteral("PlanTourConfigDlg"));
    central->resize(675, 483);
    QVBoxLayout* column = new QVBoxLayout(central);
    column->setObjectName(QStringLiteral("verticalLayout"));
    column->setSpacing(10);
    column->setContentsMargins(18, 18, 18, 18);

    QHBoxLayout* top = new QHBoxLayout();
    top->setObjectName(QStringLiteral("horizontalLayout"));
    top->setSpacing(10);
    QLabel* stayLabel = new QLabel(tr("Stay Time(s):"), central);
    stayLabel->setObjectName(QStringLiteral("labelStayTime"));
    stayLabel->setMinimumSize(80, 18);
    stayLabel->setMaximumSize(150, 18);
    stayLabel->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    top->addWidget(stayLabel);
    m_lineEditStayTime = new LXGUI::LXLineEdit(central);
    m_lineEditStayTime->setObjectName(QStringLiteral("lineEditStayTime"));
    m_lineEditStayTime->setFixedSize(100, 24);
    top->addWidget(m_lineEditStayTime);
    QLabel* range = new QLabel(QStringLiteral("(10-120)"), central);
    range->setObjectName(QStringLiteral("label"));
    top->addWidget(range);
    // The expanding spacer takes the spare width, which keeps the stay time at the left and the
    // plan choice at the right.
    top->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    QLabel* selectLabel = new QLabel(tr("Select Plan:"), central);
    selectLabel->setObjectName(QStringLiteral("label_2"));
    selectLabel->setMinimumSize(80, 18);
    selectLabel->setMaximumSize(150, 18);
    top->addWidget(selectLabel);
    m_comboBox = new LXGUI::LXComboBox(central);
    m_comboBox->setObjectName(QStringLiteral("comboBox"));
    m_comboBox->setFixedSize(120, 24);
    top->addWidget(m_comboBox);
    m_btnAdd = new Facetta::LXImpPushButton(tr("Add Plan"), central);
    m_btnAdd->setObjectName(QStringLiteral("btnAdd"));
    m_btnAdd->setMinimumSize(70, 24);
    m_btnAdd->setMaximumSize(120, 24);
    top->addWidget(m_btnAdd);
    column->addLayout(top);

    m_tabPlanTour = new LXGUI::LXTableView(central);
    m_tabPlanTour->setObjectName(QStringLiteral("tabPlanTour"));
    column->addWidget(m_tabPlanTour);

    QHBoxLayout* bottom = new QHBoxLayout();
    bottom->setObjectName(QStringLiteral("horizontalLayout_2"));
    bottom->setSpacing(6);
    bottom->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_btnSave = new Facetta::LXImpPushButton(tr("Save"), central);
    m_btnSave->setObjectName(QStringLiteral("btnSave"));
    m_btnSave->setMinimumSize(70, 24);
    m_btnSave->setMaximumSize(120, 24);
    bottom->addWidget(m_btnSave);
    column->addLayout(bottom);
}

// Loads the plan names and the current tour into the widgets, then connects the buttons. It is
// meant to run once: a second call would append the names again and double the connections.
void PlanTourConfigDlg::InitTourTable()
{
    connect(m_pPlanManager, &PlanManager::SignalSetPlanTour, this, &PlanTourConfigDlg::OnDealWithSetPlanTour);

    QStringList names;
    m_pPlanManager->GetPlanNames(names);
    m_comboBox->addItems(names);

    // The model starts without rows. The dialog owns it through the unique_ptr, since a view does
    // not take ownership of the model it is given.
    m_pModel = std::make_unique<Facetta::LXStandardItemModelEx>(0, 2, true);
    m_pModel->setHorizontalHeaderLabels({tr("Plan Name"), tr("Operation")});
    m_tabPlanTour->setModel(m_pModel.get());
    // Names can't be typed over in the table, so a row holds either a name from the loaded tour or
    // one picked in the combo box.
    m_tabPlanTour->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tabPlanTour->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tabPlanTour->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tabPlanTour->header()->setStretchLastSection(true);
    m_tabPlanTour->setColumnWidth(0, 200);
    connect(m_tabPlanTour, &LXGUI::LXTableView::SignalPixmapClicked, this, &PlanTourConfigDlg::OnOperateBtnClicked);

    PlanTourInfo tour;
    m_pPlanManager->GetPlanTourInfo(tour);
    // A tour of one plan gets both marks on its single row, since i is 0 and count - 1 is 0 too.
    // An empty tour leaves the table empty.
    const int count = tour.lstPlanNames.size();
    for (int i = 0; i < count; ++i)
        AddTourRow(tour.lstPlanNames.at(i), i == 0, i == count - 1);

    m_lineEditStayTime->setValidator(new QIntValidator(kMinStaySeconds, kMaxStaySeconds, m_lineEditStayTime));
    // An interval of 0 is shown as the minimum, 10. Any other stored value is shown as it is and
    // is brought into range only when saving.
    m_lineEditStayTime->setText(QString::number(tour.iInterval == 0 ? kMinStaySeconds : tour.iInterval));

    connect(m_btnAdd, &QPushButton::clicked, this, &PlanTourConfigDlg::OnBtnsClicked);
    connect(m_btnSave, &QPushButton::clicked, this, &PlanTourConfigDlg::OnBtnsClicked);
}

// Appends one row, whose items then belong to the model. The marks describe the new row only: a
// caller that adds below existing rows must clear the last-row mark of the row above, as
// AddSelectedPlan does.
void PlanTourConfigDlg::AddTourRow(const QString& name, bool first, bool last)
{
    QStandardItem* nameItem = new QStandardItem(name);
    QStandardItem* operation = new QStandardItem();
    // The roles numbered 0, 1 and 2 tie a picture to its tip and to the role reported on a click.
    // OnOperateBtnClicked relies on this order: 0 moves up, 1 moves down, 2 deletes.
    operation->setData(QVariant::fromValue(IconStates(QStringLiteral("./Skin/theme1/MonitorTask/ListMoverUp.png"))),
                       Roles::PixmapRole0);
    operation->setData(
        QVariant::fromValue(IconStates(QStringLiteral("./Skin/theme1/MonitorTask/ListMoverDown.png"))),
        Roles::PixmapRole1);
    operation->setData(QVariant::fromValue(IconStates(QStringLiteral("./Skin/theme1/MonitorTask/ListDelete.png"))),
                       Roles::PixmapRole2);
    operation->setData(tr("Move Up"), Roles::PixmapTipRole0);
    operation->setData(tr("Move Down"), Roles::PixmapTipRole1);
    operation->setData(tr("Delete"), Roles::PixmapTipRole2);
    operation->setData(first, kFirstRowRole);
    operation->setData(last, kLastRowRole);
    m_pModel->appendRow({nameItem, operation});
}

// Both rows must exist, because the items are used without a check. The caller tests the bounds
// before each move.
void PlanTourConfigDlg::SwapNames(int row, int otherRow)
{
    // Only the names move: the operation cells keep their first-row and last-row marks.
    QStandardItem* a = m_pModel->item(row, 0);
    QStandardItem* b = m_pModel->item(otherRow, 0);
    const QString name = a->text();
    a->setText(b->text());
    b->setText(name);
}

// Handles a click on one of the three pictures in a row, where the role tells which one was hit.
// The bounds are tested here as well, so a move past either end does nothing: with 3 rows, moving
// row 2 down fails the test 2 < 2.
void PlanTourConfigDlg::OnOperateBtnClicked(const QModelIndex& index, LXGUI::struTreeViewData::LXItemDataRole role)
{
    const int row = index.row();
    const int rows = m_pModel->rowCount();
    if (row < 0 || row >= rows)
        return;
    switch (role) {
    case Roles::PixmapRole0:
        if (row > 0)
            SwapNames(row, row - 1);
        break;
    case Roles::PixmapRole1:
        if (row < rows - 1)
            SwapNames(row, row + 1);
        break;
    case Roles::PixmapRole2:
        m_pModel->removeRow(row);
        break;
    default:
        break;
    }
    // The count is read again because a deletion changes it. Writing only true is enough: swaps
    // leave the marks in place, and a deletion can only make a neighbour the new edge. Deleting
    // the third of three rows gives row 1 the last-row mark, and a single remaining row gets both
    // marks.
    const int left = m_pModel->rowCount();
    if (left > 0) {
        m_pModel->item(left - 1, 1)->setData(true, kLastRowRole);
        m_pModel->item(0, 1)->setData(true, kFirstRowRole);
    }
}

// Both buttons share this slot and sender() tells them apart, so it has to be reached through a
// signal connection.
void PlanTourConfigDlg::OnBtnsClicked()
{
    if (sender() == m_btnAdd)
        AddSelectedPlan();
    else if (sender() == m_btnSave)
        SaveTour();
}

void PlanTourConfigDlg::AddSelectedPlan()
{
    // Without saved plans the combo box has no text to add, and the row would have an empty name.
    if (m_comboBox->count() == 0) {
        LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), tr("Please firstly save plan!"),
                                             LXGUI::LXMessageBox::Ok);
        return;
    }
    // A plan may stand in the tour more than once.
    const int rows = m_pModel->rowCount();
    // The count was taken before appending, so it is also the index of the new row. With 2 rows
    // the new one is row 2, and row 1 then loses its last-row mark. In an empty table the new row
    // is first and last at once.
    AddTourRow(m_comboBox->currentText(), rows == 0, true);
    if (rows > 0)
        m_pModel->item(rows - 1, 1)->setData(false, kLastRowRole);
}

// Checks the table, brings the stay time into range and sends the tour. An empty tour is refused,
// so this dialog can't be used to clear one.
void PlanTourConfigDlg::SaveTour()
{
    const int rows = m_pModel->rowCount();
    if (rows == 0) {
        LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), tr("Please firstly config plan tour!"),
                                             LXGUI::LXMessageBox::Ok);
        return;
    }
    // An empty or unfinished field counts as 0. The validator lets through three digits above the range
    // (it takes them for a number still being typed), so the top is held here as the bottom is.
    int staySeconds = m_lineEditStayTime->text().toInt();
    // For example, 5 becomes 10 and 500 becomes 120, while 45 stays. The field is rewritten only
    // on a change, so the user sees the value that is really sent.
    const int held = qBound(kMinStaySeconds, staySeconds, kMaxStaySeconds);
    if (held != staySeconds) {
        staySeconds = held;
        m_lineEditStayTime->setText(QString::number(held));
    }
    // The names go out as UTF-8 in table order, top row first, and a plan listed twice is sent
    // twice.
    std::vector<std::string> names;
    names.reserve(static_cast<size_t>(rows));
    for (int row = 0; row < rows; ++row)
        names.push_back(m_pModel->item(row, 0)->text().toUtf8().toStdString());

    MeridLogic::IVideoWallManager* module = TalClientApp().m_pVideoWallManager;
    if (!module) {
        // Without the module no answer would ever end the wait.
        TalClientApp().AddNotification(QString(), tr("Failed to save plan tour!"), 1);
        return;
    }
    module->SetPlanTour(m_iDevID, m_iWallNumber, staySeconds, names);
    // OnDealWithSetPlanTour ends this wait when the result arrives.
    m_pWaiting->SetTimeout(kSaveTimeoutSeconds);
    m_pWaiting->StartWaiting();
}

// Result 1 is the failure and any other value counts as success. After a failure the dialog stays
// open with its table unchanged, so the user can save again. Success closes it through accept().
void PlanTourConfigDlg::OnDealWithSetPlanTour(int iResult)
{
    m_pWaiting->StopWaiting(true);
    if (iResult == 1) {
        TalClientApp().AddNotification(QString(), tr("Failed to save plan tour!"), 1);
        return;
    }
    TalClientApp().AddNotification(QString(), tr("Successfully save plan tour!"), 1);
    accept();
}
