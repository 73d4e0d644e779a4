#pragma once

#include <QRegExp>

#include "lxgui/lxcustomdialog.h"

class QLineEdit;
class QLabel;

namespace Facetta {

// The name-entry dialog of the vudeve UI library: one name field checked against a pattern and a maximum
// length, with OK and Cancel. OK is refused while the name is empty or does not match.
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

public slots:
    void OnOk();

private:
    QLineEdit* m_name = nullptr;
    QRegExp m_pattern;
};

} // namespace Facetta
