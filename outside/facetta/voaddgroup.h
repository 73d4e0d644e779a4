#pragma once

#include <QRegExp>
#include <QtGlobal>

#include "lxgui/lxcustomdialog.h"

class QLineEdit;
class QLabel;

namespace Facetta {

// The name-entry dialog of the vudeve UI library: one name field checked against a pattern and a maximum
// length, with OK, "Save and Continue" and Cancel. Both saving buttons are refused while the name is empty
// or does not match, with a message that says why (the pattern also keeps refused characters out of the
// field while typing). OK hands the name over with SignalNewName and closes; "Save and Continue" hands it
// over with SignalSaveAndNew and the parent id given by SetParentGroupID, empties the field and stays open.
class VoAddGroup : public LXGUI::LXCustomDialog
{
    Q_OBJECT
public:
    explicit VoAddGroup(QWidget* parent = nullptr);

    void SetToolTip(const QString& tip);
    void SetNameRegExp(const QRegExp& pattern);
    void SetMaxLen(int length);
    QString GetName() const;
    QLineEdit* NameEdit() const { return m_name; }
    // Whether a name would be accepted.
    bool IsNameAccepted(const QString& name) const;
    // The group (or other parent) the new entries go under; -1 for the top level.
    void SetParentGroupID(qint64 parentId) { m_parentId = parentId; }
    qint64 GetParentGroupID() const { return m_parentId; }
    void EmptyEditLine();
    // Off: a saving button only hands the name over; the receiver that accepts it calls CanCloseDialog,
    // which closes the dialog after OK and empties the field after "Save and Continue". On (the default):
    // the dialog does that at once.
    void SetIsCloseAfterSave(bool closeAfterSave) { m_closeAfterSave = closeAfterSave; }
    void CanCloseDialog();
    // How the maximum length counts: 0 characters (the only kind used).
    void SetLenCheckType(int type) { m_lenCheckType = type; }
    int GetLenCheckType() const { return m_lenCheckType; }

signals:
    void SignalNewName(QString name);
    void SignalSaveAndNew(long long parentId, QString name);

public slots:
    void OnOk();
    void OnSaveAndNew();

private:
    bool CheckName();

    QLineEdit* m_name = nullptr;
    QRegExp m_pattern;
    qint64 m_parentId = -1;
    bool m_closeAfterSave = true;
    int m_lenCheckType = 0;
    enum class Pending { None, Ok, SaveAndNew };
    Pending m_pending = Pending::None;
};

} // namespace Facetta
