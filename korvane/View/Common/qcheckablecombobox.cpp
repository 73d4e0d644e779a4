#include "View/Common/qcheckablecombobox.h"

#include <QListWidget>

#include "View/Common/qnofocusitemdelegate.h"
#include "lxgui/lxcheckbox.h"

namespace {
constexpr int kIdRole = Qt::UserRole;
}

QCheckableComboBox::QCheckableComboBox(QWidget* parent) : QSkinCombox(parent)
{
    m_list = new QListWidget(this);
    m_list->setItemDelegate(new QNoFocusItemDelegateEx(m_list));
    setModel(m_list->model());
    setView(m_list);
    addItem(tr("None"));
}

void QCheckableComboBox::ShowOneRow(const QString& text)
{
    clear();
    addItem(text);
}

void QCheckableComboBox::AddItem(int id, const QString& text)
{
    m_items[id] = text;
    m_order[m_counter++] = id;
    ShowOneRow(m_items.contains(m_noneId) ? m_items.value(m_noneId) : tr("None"));
}

void QCheckableComboBox::ShowItemText(int id)
{
    ShowOneRow(m_items.value(id));
}

void QCheckableComboBox::ClearItems()
{
    m_items.clear();
    m_order.clear();
    m_checked.clear();
    m_counter = 0;
    m_allBox = nullptr;
    clear();
}

LXGUI::LXCheckBox* QCheckableComboBox::CheckBoxOf(int id) const
{
    for (int row = 0; row < m_list->count(); ++row) {
        QListWidgetItem* item = m_list->item(row);
        if (item->data(kIdRole).toInt() == id)
            return qobject_cast<LXGUI::LXCheckBox*>(m_list->itemWidget(item));
    }
    return nullptr;
}

void QCheckableComboBox::showPopup()
{
    if (m_items.size() == 0 || m_items.size() == 1)
        return;
    OnBeginOper();
    QSkinCombox::showPopup();
}

void QCheckableComboBox::hidePopup()
{
    if (m_items.size() == 0 || m_items.size() == 1)
        return;
    OnFinishOper();
    QSkinCombox::hidePopup();
}

void QCheckableComboBox::OnBeginOper()
{
    clear();
    m_allBox = nullptr;
    FillPopup();
}

void QCheckableComboBox::FillPopup()
{
    int w = width() - 40;
    for (int id : qAsConst(m_order)) {
        if (id == m_noneId)
            continue;
        const QString text = m_items.value(id);
        w = qMax(w, fontMetrics().boundingRect(text).width());
        AddPopupCheckItem(m_list, id, text);
    }
    m_list->setFixedWidth(w + 40);
    setCurrentIndex(-1);
}

void QCheckableComboBox::AddPopupCheckItem(QListWidget* list, int id, const QString& text)
{
    auto* box = new LXGUI::LXCheckBox(text + QString(100, QLatin1Char(' ')));
    if (id == m_allId)
        m_allBox = box;
    box->setChecked(m_checked.contains(id));
    auto* item = new QListWidgetItem(list);
    item->setFlags(Qt::ItemIsEnabled);
    item->setData(kIdRole, id);
    item->setSizeHint(QSize(width(), 20));
    list->setItemWidget(item, box);
    connect(box, &QAbstractButton::clicked, this, &QCheckableComboBox::OnChecked);
}

void QCheckableComboBox::OnChecked(bool bChecked)
{
    for (int row = 0; row < m_list->count(); ++row) {
        QListWidgetItem* item = m_list->item(row);
        if (m_list->itemWidget(item) != sender())
            continue;
        const int id = item->data(kIdRole).toInt();
        if (id == m_allId) {
            m_checked.clear();
            if (bChecked) {
                for (auto it = m_items.cbegin(); it != m_items.cend(); ++it) {
                    if (it.key() != m_noneId)
                        m_checked.append(it.key());
                }
            }
        } else if (bChecked) {
            if (!m_checked.contains(id))
                m_checked.append(id);
        } else {
            m_checked.removeAll(id);
            m_checked.removeAll(m_allId);
        }
        break;
    }
    for (int row = 0; row < m_list->count(); ++row) {
        QListWidgetItem* item = m_list->item(row);
        if (auto* box = qobject_cast<LXGUI::LXCheckBox*>(m_list->itemWidget(item)))
            box->setChecked(m_checked.contains(item->data(kIdRole).toInt()));
    }
    if (m_allBox != nullptr) {
        bool all = true;
        for (auto it = m_items.cbegin(); it != m_items.cend(); ++it) {
            if (it.key() != m_noneId && it.key() != m_allId && !m_checked.contains(it.key()))
                all = false;
        }
        if (all && !m_checked.contains(m_allId))
            m_checked.append(m_allId);
        m_allBox->setChecked(all);
    }
}

void QCheckableComboBox::OnFinishOper()
{
    const int n = m_checked.size();
    const int m = m_items.size();
    QString summary;
    if (n == 0) {
        summary = m_items.value(m_noneId);
    } else if (n + 1 == m) {
        summary = m_items.contains(m_allId) ? m_items.value(m_allId) : tr("All");
    } else {
        summary = m_items.value(m_checked.first());
        if (n > 1)
            summary += QStringLiteral(" ...");
    }
    ShowOneRow(summary);
}
