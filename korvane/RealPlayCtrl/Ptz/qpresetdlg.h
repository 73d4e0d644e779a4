#pragma once

#include "View/Common/qdlgskin.h"

class QLineEdit;
class QModelIndex;
class QStandardItemModel;
class QTreeView;
class PixmapButtonEx;

// The preset dialog: a number and a name with "Set", which sets a preset of the PTZ panel's current channel,
// and the list of the presets set this way. Its widgets are the command object's inputs and list for that
// command; the command object fills the list.
class QPresetDlg : public QDlgSkin
{
    Q_OBJECT
public:
    explicit QPresetDlg(QWidget* parent);
    ~QPresetDlg() override;

    QLineEdit* NumberField() const { return m_number; }
    QLineEdit* NameField() const { return m_name; }
    QTreeView* PresetList() const { return m_list; }
    PixmapButtonEx* SetButton() const { return m_set; }

public slots:
    void OnTableItemClicked(const QModelIndex& index);
    void OnTextChanged(const QString& text);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Without a parent: deleted before the dialog's own part goes.
    QStandardItemModel* m_model = nullptr;
    QLineEdit* m_number = nullptr;
    QLineEdit* m_name = nullptr;
    QTreeView* m_list = nullptr;
    PixmapButtonEx* m_set = nullptr;
};
