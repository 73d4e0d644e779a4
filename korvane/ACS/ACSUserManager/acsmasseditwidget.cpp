#include "ACS/ACSUserManager/acsmasseditwidget.h"

#include <QHeaderView>
#include <QIcon>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTreeWidgetItem>

#include "ACS/ACSUserManager/acsmasseditwidgetform.h"
#include "ACS/ACSUserManager/acstreewidget.h"
#include "ACS/ACSUserManager/departmenttreeitems.h"
#include "ACS/ACSUserManager/popuptree.h"
#include "facetta/vocombobox.h"
#include "lxgui/lxcheckbox.h"
#include "lxgui/lxdatetimeedit.h"
#include "lxgui/lxmessagebox.h"
#include "meridmodel/acsuserdatamanager.h"

namespace {

constexpr int kMaxLevels = 5;
constexpr int kTreeHeight = 130;

} // namespace

ACSMassEditWidget::ACSMassEditWidget(MeridModel::ACSUserDataManager* store, MassEditHandler handler,
                                     QWidget* parent)
    : LXGUI::LXCustomDialog(Ok | Cancel, parent, LXGUI::LXDialog::CloseButton),
      m_pUi(std::make_unique<ACSMassEditWidgetForm>()),
      m_store(store),
      m_handler(std::move(handler))
{
    m_pUi->SetupUi(GetCentralWidget());
    SetTitle(tr("Edit"));
    setFixedSize(382, 200);
    ResetDepartment();

    Facetta::VoComboBox* combo = m_pUi->cboPersonDep;
    combo->setEditable(true);
    combo->lineEdit()->setStyleSheet(
        QStringLiteral("QLineEdit, QLineEdit:focus, QLineEdit:enabled { color: white; "
                       "background: transparent; border: none; }"));
    connect(combo, &Facetta::VoComboBox::SignalMousePress, this, &ACSMassEditWidget::OnSelectComboxDepartment);

    ACSTreeWidget* tree = m_pUi->treeDepartment;
    SetUpPopupTree(tree);
    // A list, as a combo's own: the window order keeps it in front while it is open, and a pop-up that
    // comes meanwhile neither covers nor closes it. A press beside it closes it; one on the combo only closes.
    tree->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    tree->setAttribute(Qt::WA_NoMouseReplay);
    connect(tree, &QTreeWidget::itemClicked, this, &ACSMassEditWidget::OnClickDepartmentTreeItem);
    connect(tree, &ACSTreeWidget::sgnClickNull, this, &ACSMassEditWidget::OnClickedNull);

    connect(this, &LXCustomDialog::SignalOkButtonClicked, this, &ACSMassEditWidget::OnClickOKBtn);
    connect(this, &LXCustomDialog::SignalCancelButtonClicked, this, &ACSMassEditWidget::OnClickCancelBtn);
}

ACSMassEditWidget::~ACSMassEditWidget() = default;

void ACSMassEditWidget::LoadDepartmentTree(unsigned long departmentId)
{
    Q_UNUSED(departmentId)
    DepartmentTreeItems::Fill(m_pUi->treeDepartment, m_store);

    const QDate today = QDate::currentDate();
    // addYears moves 29 February to the 28th when the year ten on has none.
    m_pUi->dtTimeStartTm->setDateTime(QDateTime(today, QTime(0, 0, 0)));
    m_pUi->dtTimeEndTm->setDateTime(QDateTime(today.addYears(10), QTime(23, 59, 59)));

    ResetDepartment();
    m_pUi->cboPersonDep->setEditText(QString());

    for (LXGUI::LXDateTimeEdit* edit : {m_pUi->dtTimeStartTm, m_pUi->dtTimeEndTm})
        edit->setDateRange(QDate(1989, 1, 1), QDate(2048, 12, 31));
    m_pUi->chkInvalidTm->setChecked(false);
}

void ACSMassEditWidget::ResetDepartment()
{
    m_department.id = 0;
    m_department.levelNames = QStringList();
    for (int level = 0; level < kMaxLevels; ++level)
        m_department.levelNames << QString();
    m_department.level = 0;
}

void ACSMassEditWidget::OnSelectComboxDepartment()
{
    ACSTreeWidget* tree = m_pUi->treeDepartment;
    if (tree->isVisible()) {
        tree->hide();
        return;
    }
    Facetta::VoComboBox* combo = m_pUi->cboPersonDep;
    tree->move(combo->mapToGlobal(combo->rect().bottomLeft()));
    tree->resize(combo->width(), kTreeHeight);
    tree->show();
}

void ACSMassEditWidget::OnClickDepartmentTreeItem(QTreeWidgetItem* item, int column)
{
    Q_UNUSED(column)
    if (!item)
        return;
    ResetDepartment();
    QStringList path;
    for (QTreeWidgetItem* step = item; step && path.size() < kMaxLevels; step = step->parent())
        path.prepend(step->text(0));
    for (int level = 0; level < path.size(); ++level)
        m_department.levelNames[level] = path.at(level);
    m_department.level = path.size();
    m_department.id = static_cast<qint64>(item->data(0, DepartmentTreeItems::kRoleDepartment).toULongLong());
    m_pUi->cboPersonDep->lineEdit()->setText(item->text(0));
    m_pUi->treeDepartment->hide();
}

void ACSMassEditWidget::OnClickedNull()
{
    m_pUi->treeDepartment->hide();
}

void ACSMassEditWidget::OnClickOKBtn()
{
    if (!parentWidget()) {
        HideTreeAndDialog();
        return;
    }
    const QDateTime start = m_pUi->dtTimeStartTm->dateTime();
    const QDateTime end = m_pUi->dtTimeEndTm->dateTime();
    const bool setValidity = m_pUi->chkInvalidTm->isChecked();
    if (setValidity && start.toMSecsSinceEpoch() >= end.toMSecsSinceEpoch()) {
        LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), tr("Over time is larger than startting time."),
                                             LXGUI::LXMessageBox::Yes);
        return;
    }
    if (m_handler)
        m_handler(m_department, start, end, setValidity);
    HideTreeAndDialog();
}

void ACSMassEditWidget::OnClickCancelBtn()
{
    HideTreeAndDialog();
}

void ACSMassEditWidget::OnCloseBtmClicked()
{
    HideTreeAndDialog();
}

void ACSMassEditWidget::HideTreeAndDialog()
{
    m_pUi->treeDepartment->hide();
    hide();
}

void ACSMassEditWidget::mousePressEvent(QMouseEvent* event)
{
    m_pUi->treeDepartment->hide();
    LXGUI::LXCustomDialog::mousePressEvent(event);
}
