#pragma once

#include <QList>
#include <QMap>

#include "View/Common/qskincombox.h"

class QListWidget;

namespace LXGUI {
class LXCheckBox;
}

// A skinned combo box whose popup is a list of check boxes, one per item, with an optional item that
// checks or unchecks all; closed, it shows one summary text of the choice.
class QCheckableComboBox : public QSkinCombox
{
    Q_OBJECT
public:
    explicit QCheckableComboBox(QWidget* parent = nullptr);

    void AddItem(int id, const QString& text);
    void ShowItemText(int id);
    void ClearItems();
    void SetNoneId(int id) { m_noneId = id; }
    void SetAllId(int id) { m_allId = id; }
    QList<int> CheckedIds() const { return m_checked; }
    QListWidget* PopupList() const { return m_list; }
    LXGUI::LXCheckBox* CheckBoxOf(int id) const;

    void showPopup() override;
    void hidePopup() override;

public slots:
    void OnChecked(bool bChecked);
    void OnBeginOper();
    void OnFinishOper();

private:
    void FillPopup();
    void AddPopupCheckItem(QListWidget* list, int id, const QString& text);
    void ShowOneRow(const QString& text);

    QMap<int, QString> m_items;
    QMap<int, int> m_order;
    int m_counter = 0;
    QList<int> m_checked;
    int m_noneId = -1;
    int m_allId = -1;
    LXGUI::LXCheckBox* m_allBox = nullptr;
    QListWidget* m_list = nullptr;
};
