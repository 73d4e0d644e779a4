#include "ACS/ACSAuthorityManager/acsdeptcombobox.h"

#include <QLineEdit>

#include "ACS/ACSAuthorityManager/acsdeptreedlg.h"
#include "ACS/ACSUserManager/deptreewidget.h"
#include "facetta/vocombobox.h"

namespace {
constexpr int kMinPopupWidth = 180;
constexpr int kPopupHeight = 210;
constexpr int kPopupGap = 5;
} // namespace

AcsDeptComboBox::AcsDeptComboBox(QWidget* parent, MeridModel::ACSUserDataManager* store)
    : QWidget(parent), m_store(store)
{
    m_popup = new AcsDepTreeDlg(this);
    m_popup->hide();

    m_combo = new Facetta::VoComboBox(this);
    m_combo->setEditable(true);
    m_combo->lineEdit()->setPlaceholderText(tr("Pull down selection"));
    m_combo->setGeometry(0, 0, width(), height());

    connect(m_combo, &Facetta::VoComboBox::SignalMousePress, this, &AcsDeptComboBox::OnClickDepartCombox);
    AccessControlUI::DepTreeWidget* tree = m_popup->GetDepTreeWidget();
    connect(tree, &AccessControlUI::DepTreeWidget::sgnClickDepItem, this, &AcsDeptComboBox::OnClickDepartTreeItem);
    // The page loads the tree (Reload) before the picker is used.
    tree->SetSearchVisible(false);
    tree->SetMenuEnabled(false);
}

AcsDeptComboBox::~AcsDeptComboBox()
{
    // The tree must not report into a half-destroyed picker while the popup goes.
    disconnect(m_combo, nullptr, this, nullptr);
    disconnect(m_popup->GetDepTreeWidget(), nullptr, this, nullptr);
    delete m_popup;
}

void AcsDeptComboBox::Reload(bool showSearch)
{
    m_combo->setGeometry(0, 0, width(), height());
    AccessControlUI::DepTreeWidget* tree = m_popup->GetDepTreeWidget();
    tree->SetSearchVisible(showSearch);
    tree->LoadDepartments(m_store, 1);
    tree->SelectRoot();
    tree->SetMenuEnabled(false);
    m_popup->hide();
}

void AcsDeptComboBox::Clear()
{
    m_combo->setEditText(QString());
    m_department.clear();
    m_departmentId = 0;
    m_popup->hide();
}

void AcsDeptComboBox::ShowTreePopup(bool show)
{
    if (!show) {
        m_popup->hide();
        return;
    }
    PlacePopup();
}

void AcsDeptComboBox::OnClickDepartCombox()
{
    if (!isEnabled())
        return;
    if (m_popup->isVisible()) {
        m_popup->hide();
        return;
    }
    PlacePopup();
}

void AcsDeptComboBox::PlacePopup()
{
    const QRect box = m_combo->geometry();
    const QPoint corner = m_combo->mapToGlobal(QPoint(box.left(), box.top() + box.height()));
    const int popupWidth = qMax(width(), kMinPopupWidth);
    m_popup->setGeometry(corner.x(), corner.y() + kPopupGap, popupWidth, kPopupHeight);
    m_popup->show();
}

void AcsDeptComboBox::OnClickDepartTreeItem(ulong departmentId)
{
    const QString text = m_popup->GetDepTreeWidget()->GetSelectedDepText();
    m_combo->setEditText(text);
    m_popup->hide();
    m_department = text;
    m_departmentId = static_cast<unsigned int>(departmentId);
    emit SignalDepartChange(text);
}
