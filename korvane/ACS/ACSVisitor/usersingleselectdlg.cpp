#include "ACS/ACSVisitor/usersingleselectdlg.h"

#include <iterator>

#include <QCoreApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QStandardItemModel>

#include "ACS/ACSAuthorityManager/acsdeptcombobox.h"
#include "ACS/ACSVisitor/usersingleselectdlgform.h"
#include "View/Common/qlistsortfilterproxymodel.h"
#include "facetta/vudevefun.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxsearchedit.h"
#include "meridmodel/acsuserdatamanager.h"

namespace {

// The person table's columns, and the header role the table's first section carries.
constexpr int kColumnWidths[] = {70, 100, 155};
constexpr int kHeaderFlagRole = 367;
// The store's query kind for this picker, and the length of a search text that may be a card number.
constexpr int kPickerQueryKind = 5;
constexpr int kCardTextLength = 8;

QString DepartmentText(const QString& stored)
{
    if (stored == QLatin1String("Default Department"))
        return QCoreApplication::translate("QObject", "Default Department");
    return stored;
}

} // namespace

UserSingleSelectDlg::UserSingleSelectDlg(MeridModel::ACSUserDataManager* store, QWidget* parent)
    : QWidget(parent),
      m_pUi(std::make_unique<UserSingleSelectDlgForm>()),
      m_store(store)
{
    m_pUi->SetupUi(this, store);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);

    m_pUi->m_pSearchListBar->SetPlaceholderText(tr("Num/Name"));
    m_pUi->cmbDeptSelect->setVisible(true);

    connect(m_pUi->m_pSearchListBar, &LXGUI::LXSearchEdit::SignalSearchBtnClicked, this,
            &UserSingleSelectDlg::OnBtnSearchClicked);
    connect(m_pUi->cmbDeptSelect, &AcsDeptComboBox::SignalDepartChange, this, &UserSingleSelectDlg::OnDepartChange);

    const QStringList headers{tr("Person ID"), tr("Name"), tr("Department")};
    m_personModel = new QStandardItemModel(0, headers.size(), this);
    m_personModel->setHeaderData(0, Qt::Horizontal, true, kHeaderFlagRole);
    for (int section = 0; section < headers.size(); ++section)
        m_personModel->setHeaderData(section, Qt::Horizontal, headers.at(section), Qt::EditRole);

    m_sortProxy = new QListSortFilterProxyModel(this);
    m_sortProxy->setSourceModel(m_personModel);
    LXGUI::LXTableView* table = m_pUi->tbvUnSelectedUsers;
    table->setModel(m_sortProxy);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int column = 0; column < int(std::size(kColumnWidths)); ++column)
        table->setColumnWidth(column, kColumnWidths[column]);

    // A single press chooses: the picker is a drop-down, not a list to browse.
    connect(table, &QAbstractItemView::pressed, this, &UserSingleSelectDlg::OnRowDoubleClicked);

    m_searchText.clear();
    Facetta::VudeveFun::SetStyleSheetEx(this, QStringLiteral("UserSingleSelectDlg.css"), QStringLiteral("theme1/ACS"));
}

UserSingleSelectDlg::~UserSingleSelectDlg() = default;

QString UserSingleSelectDlg::GetDepartment() const
{
    return m_pUi->cmbDeptSelect->GetDepartment();
}

void UserSingleSelectDlg::OnBtnSearchClicked(QString& text)
{
    m_searchText = text.trimmed();
    QueryPersons();
}

void UserSingleSelectDlg::OnDepartChange(QString department)
{
    Q_UNUSED(department) // the picker's own record of the choice is what counts
    QueryPersons();
}

void UserSingleSelectDlg::QueryPersons()
{
    const QString department = GetDepartment();
    std::vector<MeridModel::_PERSON> persons;
    if (m_store) {
        const QString card = m_searchText.size() == kCardTextLength ? m_searchText : QString();
        m_store->QueryPersonInfoFromDB(m_searchText, m_searchText, card, department, 0, 0, 0, kPickerQueryKind,
                                       persons);
    }
    FillPersonTable(persons);
}

void UserSingleSelectDlg::FillPersonTable(const std::vector<MeridModel::_PERSON>& persons)
{
    m_personModel->removeRows(0, m_personModel->rowCount());
    for (const MeridModel::_PERSON& person : persons) {
        const int row = m_personModel->rowCount();
        m_personModel->insertRow(row);
        const QModelIndex id = m_personModel->index(row, 0);
        m_personModel->setData(id, person.personId, Qt::EditRole);
        m_personModel->setData(id, QVariant::fromValue<quint64>(quint64(person.personCode)), Qt::UserRole);
        m_personModel->setData(m_personModel->index(row, 1), person.name, Qt::EditRole);
        m_personModel->setData(m_personModel->index(row, 2), DepartmentText(person.departmentName), Qt::EditRole);
    }
}

void UserSingleSelectDlg::OnRowDoubleClicked(const QModelIndex& index)
{
    const QModelIndex source = m_sortProxy->mapToSource(index);
    if (!source.isValid())
        return;
    m_selectedPersonId = unsigned(m_personModel->index(source.row(), 0).data(Qt::UserRole).toULongLong());
    emit SignalRowDoubleClicked();
    hide();
}

void UserSingleSelectDlg::ReloadAndFocus()
{
    m_pUi->cmbDeptSelect->Reload(false);
    if (m_personModel->rowCount() > 0)
        m_pUi->tbvUnSelectedUsers->setFocus();
    else
        FocusFirstLineEdit(m_pUi->m_pSearchListBar);
}

bool UserSingleSelectDlg::FocusFirstLineEdit(QWidget* parent)
{
    // The search box may be the line edit itself.
    if (parent->inherits("QLineEdit")) {
        parent->setFocus();
        return true;
    }
    for (QObject* child : parent->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (!widget)
            continue;
        if (widget->inherits("QLineEdit")) {
            widget->setFocus();
            return true;
        }
        if (FocusFirstLineEdit(widget))
            return true;
    }
    return false;
}

void UserSingleSelectDlg::Reset()
{
    m_pUi->cmbDeptSelect->Clear();
    m_personModel->removeRows(0, m_personModel->rowCount());
}
