/*
 * Joins the two lists, the department picker, the search box and the buttons of the form into one
 * widget, and passes what the operator does on to its owner as signals. Most setters hand their
 * value straight to one form widget. State kept here is the fold flag, which drives the candidate
 * area, and the map of column pop-ups, which the event filter shows and hides. The models come
 * from outside, and the header boxes are tied to them by separate calls made once the models are
 * set.
 */
#include "ACS/ACSAuthorityManager/acsuserselectwidget.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include "ACS/ACSAuthorityManager/acsdeptcombobox.h"
#include "ACS/ACSAuthorityManager/acsimagebuttonex.h"
#include "ACS/ACSAuthorityManager/acsuserselectwidgetform.h"
#include "ACS/ACSAuthorityManager/headercheckfollowsrows.h"
#include "ACS/ACSAuthorityManager/unselpersonmodel.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxheaderview.h"
#include "lxgui/lxsearchedit.h"

namespace {
// The selector names the button's object name, so the picture appears only while the form keeps
// calling it btnShowHideUser. The unfolded state shows DetailHide.png, the folded one
// DetailShow.png.
QString FoldButtonSheet(bool shown)
{
    const QString sheet =
        QStringLiteral("QPushButton#btnShowHideUser{border-image: url(./Skin/theme1/ACS/DetailHide.png) 15 0 30 0;}");
    return shown ? sheet : QString(sheet).replace(QStringLiteral("DetailHide.png"), QStringLiteral("DetailShow.png"));
}
} // namespace

ACSUserSelectWidget::ACSUserSelectWidget(QWidget* parent, MeridModel::ACSUserDataManager* store)
    : QWidget(parent), m_ui(new ACSUserSelectWidgetForm)
{
    // Has to come first: the lines below use widgets that SetupUi creates.
    m_ui->SetupUi(this);
    m_ui->cmbDeptSelect->SetUserDataManager(store);
    m_ui->m_pSearchListBar->SetPlaceholderText(tr("Num/Name"));
    m_ui->cmbDeptSelect->show();
    // The two trailing spaces belong to the translation key; OnHideShowSelect must use the same
    // text to find the same translation.
    m_ui->btnShowHideUser->setToolTip(tr("Hide  "));
    m_ui->btnShowHideUser->setStyleSheet(FoldButtonSheet(true));

    connect(m_ui->m_pSearchListBar, &LXGUI::LXSearchEdit::SignalSearchBtnClicked, this,
            &ACSUserSelectWidget::SignalUserKeySearch);
    connect(m_ui->cmbDeptSelect, &AcsDeptComboBox::SignalDepartChange, this, &ACSUserSelectWidget::SignalDepartChange);
    connect(m_ui->tbvSelectedUsers, &LXGUI::LXTableView::SignalPixmapClicked, this,
            &ACSUserSelectWidget::SignalSelectedPixmapClicked);
    connect(m_ui->btnDelUser, &QPushButton::clicked, this, &ACSUserSelectWidget::SignalDelUserClicked);
    connect(m_ui->btnClear, &QPushButton::clicked, this, &ACSUserSelectWidget::SignalClearUserClicked);
    // The form installs an LXHeaderView in both lists. With another header class the cast gives
    // null and the select-all box of that list would report nothing.
    if (auto* header = qobject_cast<LXGUI::LXHeaderView*>(m_ui->tbvSelectedUsers->header()))
        connect(header, &LXGUI::LXHeaderView::SignalHeadClicked, this, &ACSUserSelectWidget::SignalSelectCheckAllRows);
    if (auto* header = qobject_cast<LXGUI::LXHeaderView*>(m_ui->tbvUnSelectedUsers->header()))
        connect(header, &LXGUI::LXHeaderView::SignalHeadClicked, this, &ACSUserSelectWidget::OnUnSelectCheckAllRows);
    connect(m_ui->tbvSelectedUsers, &QAbstractItemView::clicked, this, &ACSUserSelectWidget::SignalSelectedUsersClicked);
    connect(m_ui->btnShowHideUser, &QPushButton::clicked, this, &ACSUserSelectWidget::OnHideShowSelect);

    // Mouse events of an item view arrive at its viewport, not at the view itself, so the filter
    // is set there.
    m_ui->tbvSelectedUsers->viewport()->installEventFilter(this);
}

// Defined here because the header only declares the form struct, and unique_ptr needs the complete
// type to delete it.
ACSUserSelectWidget::~ACSUserSelectWidget() = default;

void ACSUserSelectWidget::SetUserDataManager(MeridModel::ACSUserDataManager* store)
{
    m_ui->cmbDeptSelect->SetUserDataManager(store);
}

QTreeView* ACSUserSelectWidget::SelectedView() const
{
    return m_ui->tbvSelectedUsers;
}

void ACSUserSelectWidget::SetSelectedModel(QAbstractItemModel* model)
{
    m_ui->tbvSelectedUsers->setModel(model);
    // Keeps a double click or key press from opening a cell editor in the list.
    m_ui->tbvSelectedUsers->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void ACSUserSelectWidget::SetUnSelectedModel(QAbstractItemModel* model)
{
    m_ui->tbvUnSelectedUsers->setModel(model);
    m_ui->tbvUnSelectedUsers->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void ACSUserSelectWidget::TickChosenWithHeaderBox(QStandardItemModel* chosen)
{
    TickRowsWithHeaderBox(m_ui->tbvSelectedUsers, chosen);
}

// The box's click travels from the header through OnUnSelectCheckAllRows and
// SignalUnSelectCheckAllRows to the lambda. The model is the connection's context object, so the
// connection ends with the model and the captured pointer is not used after it. Each call adds
// another connection, hence one call per model.
void ACSUserSelectWidget::ChooseAllWithHeaderBox(UnSelPersonModel* candidates)
{
    if (!candidates)
        return;
    // A chosen candidate cannot be unticked here (it leaves through the chosen list): the box only chooses.
    connect(this, &ACSUserSelectWidget::SignalUnSelectCheckAllRows, candidates, [candidates](Qt::CheckState state) {
        if (state == Qt::Checked)
            candidates->TickUnselectedRows();
    });
    KeepHeaderCheckWithRows(m_ui->tbvUnSelectedUsers);
}

// The column must already exist, because a Qt header ignores a width for a section it does not
// have; set the model first.
void ACSUserSelectWidget::SetSelectedColumnWidth(int column, int width)
{
    m_ui->tbvSelectedUsers->setColumnWidth(column, width);
}

void ACSUserSelectWidget::SetUnSelectedColumnWidth(int column, int width)
{
    m_ui->tbvUnSelectedUsers->setColumnWidth(column, width);
}

void ACSUserSelectWidget::SetDepartmentVisible(bool visible)
{
    m_ui->cmbDeptSelect->setVisible(visible);
}

void ACSUserSelectWidget::ReloadDepartment()
{
    m_ui->cmbDeptSelect->Reload(false);
}

void ACSUserSelectWidget::ClearDepartment()
{
    m_ui->cmbDeptSelect->Clear();
}

QString ACSUserSelectWidget::GetDepartment() const
{
    return m_ui->cmbDeptSelect->GetDepartment();
}

void ACSUserSelectWidget::SetSearchEnabled(bool enabled)
{
    m_ui->m_pSearchListBar->setEnabled(enabled);
    m_ui->cmbDeptSelect->setEnabled(enabled);
}

// Covers the search box and department picker as well as the candidates; the chosen list and the
// fold button stay usable.
void ACSUserSelectWidget::SetUnSelectedEnabled(bool enabled)
{
    SetSearchEnabled(enabled);
    m_ui->tbvUnSelectedUsers->setEnabled(enabled);
}

void ACSUserSelectWidget::SetUnSelectedHeaderClickable(bool clickable)
{
    QHeaderView* header = m_ui->tbvUnSelectedUsers->header();
    header->setSectionsClickable(clickable);
    header->setEnabled(clickable);
}

void ACSUserSelectWidget::SetSelectedIndexWidget(const QModelIndex& index, QWidget* widget)
{
    // The view takes ownership of the widget and deletes the one it replaces in that cell.
    m_ui->tbvSelectedUsers->setIndexWidget(index, widget);
}

QWidget* ACSUserSelectWidget::GetSelectedIndexWidget(const QModelIndex& index) const
{
    return m_ui->tbvSelectedUsers->indexWidget(index);
}

QModelIndex ACSUserSelectWidget::SelectedIndexAt(const QPoint& point) const
{
    return m_ui->tbvSelectedUsers->indexAt(point);
}

void ACSUserSelectWidget::SetSelectedTitle(const QString& title)
{
    m_ui->lbUsersListInfo->setText(title);
}

void ACSUserSelectWidget::SetSearchPlaceholder(const QString& text)
{
    m_ui->m_pSearchListBar->SetPlaceholderText(text);
}

void ACSUserSelectWidget::SetSelectedCount(int count)
{
    // Writes the same label as SetSelectedTitle, so the later call wins. Without a translation, a
    // count of 3 reads "UsersListInfo(3)".
    m_ui->lbUsersListInfo->setText(tr("UsersListInfo") + QLatin1Char('(') + QString::number(count) + QLatin1Char(')'));
}

void ACSUserSelectWidget::SetSelectedColumnPopup(int column, QWidget* popup)
{
    if (!popup)
        return;
    // visualRect gives viewport coordinates, so the pop-up must be a child of the viewport for
    // setGeometry to place it over the cell. The map keeps a plain pointer: a registered pop-up
    // must not be deleted while the list is in use.
    popup->setParent(m_ui->tbvSelectedUsers->viewport());
    m_columnPopups.insert(column, popup);
    popup->hide();
}

bool ACSUserSelectWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_ui->tbvSelectedUsers->viewport() || event->type() != QEvent::MouseButtonRelease
        || m_columnPopups.isEmpty())
        return QWidget::eventFilter(watched, event);
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton)
        return QWidget::eventFilter(watched, event);
    const QModelIndex index = m_ui->tbvSelectedUsers->indexAt(mouse->pos());
    // A release beside the rows gives -1, which matches no real column, so every pop-up is hidden.
    // With pop-ups on columns 2 and 4, a release in column 2 shows the first and hides the second.
    const int column = index.isValid() ? index.column() : -1;
    for (auto it = m_columnPopups.cbegin(); it != m_columnPopups.cend(); ++it) {
        QWidget* popup = it.value();
        if (it.key() != column) {
            popup->hide();
            continue;
        }
        // The pop-up takes the cell's size, so it is centred on the cell with that height: centred with
        // the height it had before, a pop-up taller than the row would stand above the cell.
        popup->setGeometry(m_ui->tbvSelectedUsers->visualRect(index));
        popup->show();
        emit SignalSelectedUsersClicked(index);
    }
    // The list still handles the release: its own click follows.
    return QWidget::eventFilter(watched, event);
}

void ACSUserSelectWidget::OnBtnHideUnSelect()
{
    m_ui->wdtUnSelect->hide();
    m_ui->m_pSearchListBar->hide();
}

void ACSUserSelectWidget::OnHideShowSelect()
{
    // The flag is turned first, since the picture, both visibilities and the tool tip are derived
    // from its new value.
    m_unSelectShown = !m_unSelectShown;
    m_ui->btnShowHideUser->setStyleSheet(FoldButtonSheet(m_unSelectShown));
    // The search box lies inside wdtUnSelect, but OnBtnHideUnSelect hides it explicitly, and
    // showing the container alone would not bring back such a child.
    m_ui->m_pSearchListBar->setVisible(m_unSelectShown);
    m_ui->wdtUnSelect->setVisible(m_unSelectShown);
    m_ui->btnShowHideUser->setToolTip(m_unSelectShown ? tr("Hide  ") : tr("Show  "));
}

void ACSUserSelectWidget::OnUnSelectCheckAllRows(Qt::CheckState state)
{
    emit SignalUnSelectCheckAllRows(state);
}
