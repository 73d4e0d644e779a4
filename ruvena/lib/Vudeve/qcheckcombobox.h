#pragma once

#include <QComboBox>
#include <QList>
#include <QString>
#include <QVariant>

class QButtonGroup;
class QListWidget;

// A combo box whose list holds check boxes, so that several items can be chosen; the edit line shows the
// checked texts joined by ",". In select-all mode item 0 stands for all items: checking it checks them all,
// and it is checked exactly when every other item is.
class QCheckComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit QCheckComboBox(QWidget* parent = nullptr);
    ~QCheckComboBox() override;

    void SetSelectAllMode(bool selectAll);
    void AddItem(const QString& text, bool checked = false, const QVariant& data = QVariant());
    void Clear();
    // Select-all mode with item 0 checked: item 0's data (or text) only; else those of the checked items.
    QList<QVariant> GetCheckedData() const;
    QString GetCheckedText() const;
    // Select-all mode: index 0 sets every item.
    void SetItemChecked(int index, bool checked);

public slots:
    void ItemCheckBtnClicked(int id);
    void CheckedListTextChanged(const QString& text);

private:
    bool IsItemChecked(int index) const;
    void SetBoxChecked(int index, bool checked);
    void ShowCheckedText();

    bool m_selectAll = false;
    QListWidget* m_listWidget = nullptr;
    QButtonGroup* m_buttonGroup = nullptr;
    QString m_checkedText;
};
