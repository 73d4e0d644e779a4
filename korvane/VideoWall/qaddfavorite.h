#pragma once

#include "lxgui/lxdialog.h"

class FavoriteManager;
class QPushButton;
namespace Facetta {
class LXLineEditEx;
}

// The "New Favorite" dialog: the operator types a favourite's name; a blank name or one already used is
// refused, an accepted one goes to the opener through NewFavoriteGroup (the dialog never changes the store).
// "Save" closes the dialog, "Save and Continue" empties the field for the next name.
class QAddFavorite : public LXGUI::LXDialog
{
    Q_OBJECT
public:
    explicit QAddFavorite(QWidget* parent = nullptr);

    void SetFavoriteStore(FavoriteManager* store) { m_store = store; }

    Facetta::LXLineEditEx* NameEdit() const { return m_edtName; }
    QPushButton* SaveButton() const { return m_btnSave; }
    QPushButton* SaveAndNewButton() const { return m_btnSaveAndNew; }
    QPushButton* CancelButton() const { return m_btnCancel; }

signals:
    // The name as typed, blanks at either end included.
    void NewFavoriteGroup(const QString& name);

public slots:
    void OnBtnSave();
    void OnSaveAndNew();
    void OnClose();

private:
    // Steps shared by both save buttons; true when the name may be handed on.
    bool CheckName(QString& name);

    FavoriteManager* m_store = nullptr;
    Facetta::LXLineEditEx* m_edtName = nullptr;
    QPushButton* m_btnSaveAndNew = nullptr;
    QPushButton* m_btnSave = nullptr;
    QPushButton* m_btnCancel = nullptr;
};
