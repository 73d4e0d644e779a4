#pragma once

#include <QRegExp>

#include "lxgui/lxcustomdialog.h"

class ViewDataManager;
namespace Facetta {
class LXLineEditEx;
}

// Names a new group of saved views. It creates nothing itself: each accepted name goes to the listener
// through NewGroup, closing on "Save" or staying open for the next name on "Save and Continue".
class QAddGroup : public LXGUI::LXCustomDialog
{
    Q_OBJECT
public:
    static constexpr int MaxNameLength = 31;

    explicit QAddGroup(QWidget* parent);

    void SetViewDataManager(ViewDataManager* store) { m_pViewDataManager = store; }
    Facetta::LXLineEditEx* NameEdit() const { return m_edtName; }

    // The characters a user-made name of a group, region, view group or saved view may hold: ASCII letters
    // and digits, space and ._!@()[]{};',=+&^%~`- and the characters U+0370 to U+9FA5.
    static QRegExp NameRegExp();
    // Nothing but spaces and ideographic spaces (also the empty text).
    static bool IsBlankName(const QString& text);

signals:
    void NewGroup(QString name);

public slots:
    void OnbtnSave();
    void OnbtnSaveAndNew();
    void OnClose();

private:
    void SetupUi(QWidget* form);
    // True when the name was handed on.
    bool TrySave();

    Facetta::LXLineEditEx* m_edtName = nullptr;
    ViewDataManager* m_pViewDataManager = nullptr;
};
