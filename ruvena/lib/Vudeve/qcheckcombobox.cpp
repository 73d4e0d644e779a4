#include "qcheckcombobox.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>

QCheckComboBox::QCheckComboBox(QWidget* parent)
    : QComboBox(parent)
    , m_listWidget(new QListWidget(this))
    , m_buttonGroup(new QButtonGroup(this))
{
    setModel(m_listWidget->model());
    setView(m_listWidget);
    m_listWidget->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setEditable(true);
    lineEdit()->setReadOnly(true);
    m_buttonGroup->setExclusive(false);
    connect(m_buttonGroup, &QButtonGroup::idClicked, this, &QCheckComboBox::ItemCheckBtnClicked);
    connect(this, &QComboBox::editTextChanged, this, &QCheckComboBox::CheckedListTextChanged);
}

QCheckComboBox::~QCheckComboBox() = default;

void QCheckComboBox::SetSelectAllMode(bool selectAll)
{
    m_selectAll = selectAll;
}

void QCheckComboBox::AddItem(const QString& text, bool checked, const QVariant& data)
{
    auto* item = new QListWidgetItem(m_listWidget);
    item->setData(Qt::UserRole, data);
    auto* box = new QCheckBox(text);
    box->setChecked(checked);
    m_listWidget->setItemWidget(item, box);
    m_buttonGroup->addButton(box, m_listWidget->row(item));
    ShowCheckedText();
}

void QCheckComboBox::Clear()
{
    const QList<QAbstractButton*> boxes = m_buttonGroup->buttons();
    for (QAbstractButton* box : boxes)
        m_buttonGroup->removeButton(box);
    // Nothing is checked any more: the edit line must not get the old text back when clearing empties it.
    m_checkedText.clear();
    clear();
}

QList<QVariant> QCheckComboBox::GetCheckedData() const
{
    QList<QVariant> data;
    if (m_selectAll && IsItemChecked(0)) {
        data << m_listWidget->item(0)->data(Qt::UserRole);
        return data;
    }
    for (int i = m_selectAll ? 1 : 0; i < m_listWidget->count(); ++i) {
        if (IsItemChecked(i))
            data << m_listWidget->item(i)->data(Qt::UserRole);
    }
    return data;
}

QString QCheckComboBox::GetCheckedText() const
{
    auto textOf = [this](int index) {
        auto* box = qobject_cast<QCheckBox*>(m_listWidget->itemWidget(m_listWidget->item(index)));
        return box ? box->text() : QString();
    };
    if (m_selectAll && IsItemChecked(0))
        return textOf(0);
    QStringList texts;
    for (int i = m_selectAll ? 1 : 0; i < m_listWidget->count(); ++i) {
        if (IsItemChecked(i))
            texts << textOf(i);
    }
    return texts.join(QLatin1Char(','));
}

void QCheckComboBox::SetItemChecked(int index, bool checked)
{
    if (m_selectAll && index == 0) {
        for (int i = 0; i < m_listWidget->count(); ++i)
            SetBoxChecked(i, checked);
    } else {
        SetBoxChecked(index, checked);
    }
    ShowCheckedText();
}

void QCheckComboBox::ItemCheckBtnClicked(int id)
{
    if (m_selectAll) {
        if (id == 0) {
            const bool all = IsItemChecked(0);
            for (int i = 1; i < m_listWidget->count(); ++i)
                SetBoxChecked(i, all);
        } else {
            bool all = true;
            for (int i = 1; i < m_listWidget->count(); ++i)
                all = all && IsItemChecked(i);
            SetBoxChecked(0, all);
        }
    }
    ShowCheckedText();
}

void QCheckComboBox::CheckedListTextChanged(const QString& text)
{
    // Choosing a row in the list would put that row's (empty) text into the edit line.
    if (text.isEmpty() && !m_checkedText.isEmpty())
        setEditText(m_checkedText);
}

bool QCheckComboBox::IsItemChecked(int index) const
{
    const QAbstractButton* box = m_buttonGroup->button(index);
    return box && box->isChecked();
}

void QCheckComboBox::SetBoxChecked(int index, bool checked)
{
    if (QAbstractButton* box = m_buttonGroup->button(index))
        box->setChecked(checked);
}

void QCheckComboBox::ShowCheckedText()
{
    m_checkedText = GetCheckedText();
    setEditText(m_checkedText);
}
